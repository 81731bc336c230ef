#pragma once
// The name of a libcurl result code without its "CURLE_" prefix (OPERATION_TIMEDOUT), as the
// error texts of the HTTP client and the long-poll transport carry it.

#include <curl/curl.h>

#include <string>

namespace ServerSide {

std::string CurlCodeName(CURLcode code);

}  // namespace ServerSide
