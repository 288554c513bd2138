// A plain 400 x 300 parent window for views, standing in for a splitter.
#pragma once

#include "framework/ui/CWnd.h"

class HostWnd : public CWnd {
public:
    HostWnd();
};
