// The Tolme box's grid as its positions state keeps it: walls round the
// 5 x 5 tiles, the four pockets in the middle of the edges empty, tile j at
// home in row 1 + j / 5, column 1 + j % 5.
#pragma once

#include <string>

// The solved grid, with tile aTile moved to cell aTo (its own cell left
// empty) when aTile is given.
inline std::string TolmeGridText(int aTile = -1, int aTo = -1)
{
    int grid[49];
    for (int& cell : grid)
        cell = 999;
    for (int pocket : {3, 21, 27, 45})
        grid[pocket] = -1;
    for (int j = 0; j < 25; ++j)
        grid[(1 + j / 5) * 7 + 1 + j % 5] = j;
    if (aTile >= 0) {
        grid[(1 + aTile / 5) * 7 + 1 + aTile % 5] = -1;
        grid[aTo] = aTile;
    }
    std::string text;
    for (int cell : grid)
        text += std::to_string(cell) + "|";
    return text;
}
