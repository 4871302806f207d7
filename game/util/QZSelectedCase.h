// QZSelectedCase: the case being played, the integer part of the number
// state "sta_selectedcase". A missing state, a state of another type or a
// value no int can hold counts as 0.
#pragma once

int QZSelectedCase();
// The same number into aCase; false, with 0, when the state does not exist
// or holds a number no int can hold (a state of another type reads as 0).
bool QZReadSelectedCase(int& aCase);
