// Framework-internal key translation shared by the widgets of edit views: the characters a key
// press stands for and the WM_CHAR parameter that goes with them.
#pragma once

#include <QList>

#include "framework/base/Types.h"

class QKeyEvent;

// The character codes a key press stands for, empty when it is not a character key (those
// keep the edit control's own handling: arrows, Delete, shortcuts).
QList<uint> AfxCharCodes(const QKeyEvent* event);
// The repeat count | flags << 16 of WM_CHAR for the key press.
LPARAM AfxCharParam(const QKeyEvent* event);
