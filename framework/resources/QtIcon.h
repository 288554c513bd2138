// Framework-internal: icon resources as toolkit icons.
#pragma once

#include <QIcon>

#include "framework/base/Types.h"

// The icon registered under nID, or a plain drawn stand-in when there is none.
QIcon AfxLoadQIcon(UINT nID);
