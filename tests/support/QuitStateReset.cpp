#include "tests/support/QuitStateReset.h"

#include <QCoreApplication>
#include <QTimer>

void QuitStateReset::OnTestEnd(const ::testing::TestInfo& /*info*/) {
    // QCoreApplication::exec clears the pending quit when it starts and again when it returns;
    // the zero timer ends the loop as soon as it runs.
    QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
    (void)QCoreApplication::exec();
}
