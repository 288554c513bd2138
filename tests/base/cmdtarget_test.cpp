/*
 * Checks how message maps find handlers, using two small window classes that are never given a
 * real window. SendMessage looks up ON_MESSAGE entries and passes WM_COMMAND on to command
 * routing, while OnCmdMsg is also called directly. Lookup starts in the most derived map and goes
 * on to the base map, and the handlers record their calls for the tests to compare.
 */
#include <gtest/gtest.h>

#include <vector>

#include "framework/ui/CWnd.h"

namespace {

constexpr UINT kMsgA = WM_USER + 1;
constexpr UINT kCmdBase = 100;
constexpr UINT kCmdDerived = 200;
// Mapped in both classes, so the handler that runs shows which map was searched first.
constexpr UINT kCmdBoth = 300;

class BaseTarget : public CWnd {
public:
    std::vector<const char*> calls;
    void OnBase() { calls.push_back("base"); }
    void OnBothInBase() { calls.push_back("both-base"); }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(BaseTarget, CWnd)
ON_COMMAND(kCmdBase, OnBase)
ON_COMMAND(kCmdBoth, OnBothInBase)
END_MESSAGE_MAP()

class DerivedTarget : public BaseTarget {
public:
    WPARAM lastW = 0;
    LPARAM lastL = 0;

protected:
    void OnDerived() { calls.push_back("derived"); }
    void OnBothInDerived() { calls.push_back("both-derived"); }
    LRESULT OnMsgA(WPARAM w, LPARAM l) {
        lastW = w;
        lastL = l;
        // Differs from the 0 that an unmapped message returns, so the test can tell that the
        // handler's result came back.
        return 42;
    }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(DerivedTarget, BaseTarget)
ON_COMMAND(kCmdDerived, OnDerived)
ON_COMMAND(kCmdBoth, OnBothInDerived)
ON_MESSAGE(kMsgA, OnMsgA)
END_MESSAGE_MAP()

TEST(MessageMapTest, SendMessageCallsHandlerSynchronouslyWithItsValues) {
    DerivedTarget t;
    // WPARAM is unsigned, so -100 becomes a huge value; casting it back to int must give -100
    // again.
    const LRESULT r = t.SendMessage(kMsgA, static_cast<WPARAM>(-100), 7);
    EXPECT_EQ(r, 42);
    EXPECT_EQ(static_cast<int>(t.lastW), -100);
    EXPECT_EQ(t.lastL, 7);
    EXPECT_EQ(t.SendMessage(kMsgA + 1, 1, 2), 0);  // unmapped message: default procedure
}

TEST(MessageMapTest, DerivedEntriesWinAndBaseEntriesAreInherited) {
    DerivedTarget t;
    EXPECT_TRUE(t.OnCmdMsg(kCmdBoth, TRUE));
    EXPECT_TRUE(t.OnCmdMsg(kCmdBase, TRUE));
    EXPECT_TRUE(t.OnCmdMsg(kCmdDerived, TRUE));
    EXPECT_FALSE(t.OnCmdMsg(kCmdDerived + 1, TRUE));
    EXPECT_EQ(t.calls, (std::vector<const char*>{"both-derived", "base", "derived"}));
}

TEST(MessageMapTest, QueryOnlyAnswersWithoutRunningTheHandler) {
    DerivedTarget t;
    // FALSE only asks whether a handler exists, so calls must stay empty.
    EXPECT_TRUE(t.OnCmdMsg(kCmdDerived, FALSE));
    EXPECT_FALSE(t.OnCmdMsg(999, FALSE));
    EXPECT_TRUE(t.calls.empty());
}

TEST(MessageMapTest, CommandMessageGoesThroughRouting) {
    BaseTarget t;
    t.SendMessage(WM_COMMAND, kCmdBase, 0);
    EXPECT_EQ(t.calls, (std::vector<const char*>{"base"}));
}

TEST(RuntimeClassTest, ReportsNameAndBase) {
    DerivedTarget t;
    // Neither test class declares runtime information of its own, so the nearest base that does,
    // CWnd, is reported.
    EXPECT_STREQ(t.GetRuntimeClass()->m_lpszClassName, "CWnd");
    EXPECT_TRUE(t.IsKindOf(RUNTIME_CLASS(CCmdTarget)));
    CCmdTarget plain;
    EXPECT_FALSE(plain.IsKindOf(RUNTIME_CLASS(CWnd)));
}

}  // namespace
