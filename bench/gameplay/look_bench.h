// The liquid's look side by side in each physics world (bench_gameplay --look [world...]).
#pragma once

#include <string>
#include <vector>

namespace bench_gameplay {

// Prints one table row per world and pour: slosh = the largest move of the centre of the drops in the cup
// (world units) while the phone is rolled to 0.5 for 2 s; slope% = the surface's rise over its run 2 s after
// standing upright again, in percent; nn_med and nn_p5 = the median and 5th percentile of each
// drop's nearest neighbour distance over the touching distance, settled before the roll; lost = drops
// below the cup's floor.
// Only the worlds named in `only`, when it names any.
void printLook(const std::vector<std::string>& only);

}  // namespace bench_gameplay
