// QZSelectedCase: the case being played, the integer part of the number
// state "sta_selectedcase". A missing state, a state of another type or a
// value no int can hold counts as 0.
#pragma once

int QZSelectedCase();
