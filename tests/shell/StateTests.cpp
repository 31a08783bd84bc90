/*
 * Checks that the form's state dispatchers run the handlers of the state they are given and
 * nothing else, and that a timer tick updates the current state. Recording handlers write a word
 * and the state's number into one list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/shell/ShellFixture.h"

namespace rz {
namespace {

class StateTest : public testing::FormTest {
  protected:
    // Replaces all three handlers of a state, so a handler of a test's own must be set afterwards.
    // The text is captured by value because it is gone when Record returns.
    void Record(int state) {
        TStateHandlers& h = form->StateHandlers[static_cast<std::size_t>(state)];
        const std::string s = std::to_string(state);
        h.Enter = [this, s] { calls.push_back("enter " + s); };
        h.Update = [this, s] { calls.push_back("update " + s); };
        h.Leave = [this, s] { calls.push_back("leave " + s); };
    }
    std::vector<std::string> calls;
};

TEST_F(StateTest, DispatchersCallTheStatesOwnHandlersOnly) {
    Record(gsMainMenu);
    Record(gsHelp);
    form->EnterState(gsMainMenu);
    form->UpdateState(gsHelp);
    form->LeaveState(gsMainMenu);
    EXPECT_EQ(calls, (std::vector<std::string>{"enter 4", "update 6", "leave 4"}));
}

TEST_F(StateTest, StatesWithoutHandlersDoNothingAndGameStateStays) {
    for (int state = 0; state < kGameStateCount; ++state) Record(state);
    for (int empty : {2, 5, 11, 16, 21, 24, 28, 29})
        form->StateHandlers[static_cast<std::size_t>(empty)] = TStateHandlers{};
    form->G.GameState = gsOptions;
    // Numbers outside the handler table, negative ones included, must be ignored just like states
    // with empty handlers.
    for (int state : {2, 5, 11, 16, 21, 24, 28, 29, -1, 34, 255, 100000}) {
        form->EnterState(state);
        form->UpdateState(state);
        form->LeaveState(state);
    }
    EXPECT_TRUE(calls.empty());
    form->EnterState(gsGame);  // the enter handler, not the dispatcher, stores the state
    EXPECT_EQ(form->G.GameState, gsOptions);
    EXPECT_EQ(calls, (std::vector<std::string>{"enter 12"}));
}

// A released key is seen by exactly one update: the tick clears it after the handler has run, so
// the second tick finds it gone.
TEST_F(StateTest, ATickUpdatesTheCurrentStateAndForgetsReleasedKeys) {
    Record(gsHighScore);
    form->G.GameState = gsHighScore;
    form->FormKeyUp(27);
    form->StateHandlers[gsHighScore].Update = [this] {
        calls.push_back(form->KeyReleased[27] ? "esc seen" : "esc lost");
    };
    form->TimerTimer();
    form->TimerTimer();
    EXPECT_EQ(calls, (std::vector<std::string>{"esc seen", "esc lost"}));
}

}  // namespace
}  // namespace rz
