// Base64 with padding (the standard alphabet), as SASL carries its messages.
#pragma once

#include <string_view>

#include "framework/base/CString.h"

// The encoded form of the bytes; four characters for every three bytes begun.
CString AfxBase64Encode(std::string_view bytes);
