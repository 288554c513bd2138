// Leaves the message loop as each test found it. Destroying the main window ends the message
// loop through QCoreApplication::exit, which, with no loop running, stays pending: every modal
// loop a later test of the same process starts would return at once. After each test this
// listener runs the application's loop for one turn, which clears that pending quit.
#pragma once

#include <gtest/gtest.h>

class QuitStateReset : public ::testing::EmptyTestEventListener {
public:
    void OnTestEnd(const ::testing::TestInfo& info) override;
};
