#pragma once

namespace kalvora::testing {

// Fails the running test for every top-level widget still alive, shown or hidden: a window test
// destroys what it made, boxes included (deferred deletions are carried out first).
void ExpectNoTopLevelWindowLeft();

}  // namespace kalvora::testing
