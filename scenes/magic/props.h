// The small props the plunger leaves behind: the bubbling cauldron, the books with a mouse
// hiding behind them, and the mouse trap with its cheese.
#pragma once

namespace tobbelkin::magic {

class Town;

void buildCauldron(Town& town, double x);
void buildBooks(Town& town, double x);
void buildMouseTrap(Town& town, double x);
// One of the three at x: the cauldron half the time, else the trap or the books.
void leaveProp(Town& town, double x);

}  // namespace tobbelkin::magic
