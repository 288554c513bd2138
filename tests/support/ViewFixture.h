// Base of tests of views on their own: a document that the test owns and a host window that
// the views are created in, destroyed with them after each test.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "framework/ui/CCreateContext.h"
#include "framework/ui/CDocument.h"
#include "tests/support/HostWnd.h"

class ViewFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Creates a view of the document in the host window, with the child id nID.
    template <class View>
    View* MakeView(UINT nID) {
        auto* view = new View;
        CCreateContext context;
        context.m_pCurrentDoc = &m_doc;
        EXPECT_TRUE(view->Create(m_host.get(), nID, &context));
        return view;
    }

    CDocument m_doc;
    std::unique_ptr<HostWnd> m_host;
};
