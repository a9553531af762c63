/*
 * Registers the app's components, then the tests' own, before any test runs.
 */
#include <gtest/gtest.h>

#include "app/Registration.h"
#include "support/Probe.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    app::RegisterAllComponents();
    test::RegisterTestComponents();
    return RUN_ALL_TESTS();
}
