#include <gtest/gtest.h>

#include "engine/ResetRegistry.h"

namespace {

// Puts every singleton back to its start-up state after each test, so tests never see each
// other's leftovers.
class ResetBetweenTests : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override { engine::ResetRegistry::ResetAll(); }
};

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new ResetBetweenTests);
    return RUN_ALL_TESTS();
}
