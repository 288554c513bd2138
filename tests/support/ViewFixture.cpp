/*
 * The document is a member, so its self-deletion is switched off before use.
 */
#include "tests/support/ViewFixture.h"

#include <QApplication>

void ViewFixture::SetUp() {
    m_doc.m_bAutoDelete = FALSE;
    m_host = std::make_unique<HostWnd>();
}

void ViewFixture::TearDown() {
    m_host->DestroyWindow();
    QApplication::processEvents();
}
