// The wizards' two big spells. The sweep shrinks every building and every star away, one
// after another, under a huge lightning flash. The giant cat walks in behind the town,
// shaking it at every step, sits begging while the town collapses into dust, and walks
// off. Both find what they clear only by layer and tag: every object of buildings_group
// and the stars and star lines of items_group.
#pragma once

namespace tobbelkin::magic {

class Town;

// The storm wizard's spell; the town is busy until the red sky has faded, 15 s on.
void sweep(Town& town);

// The flame wizard's third tap: nothing while another spell runs.
void giantCatSpell(Town& town);

}  // namespace tobbelkin::magic
