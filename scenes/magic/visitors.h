// The visitors that fly across the sky: the winged potion (it builds where it lands), the
// winged plunger (it leaves props once it has been tapped on the ground four times) and
// the helicopter cat (it lands and sings its note).
#pragma once

namespace tobbelkin::magic {

class Town;

enum class VisitorKind { plunger, potion, helicopterCat };

// A random visitor: the plunger one time in six, the potion three, the cat two.
void spawnVisitor(Town& town);
void spawnVisitor(Town& town, VisitorKind kind);

}  // namespace tobbelkin::magic
