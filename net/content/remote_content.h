#pragma once
// The content server's side of a content load: the manifest of a language and the table files,
// each checked against its manifest digest before anyone may write or use it. The base address
// is copied when the load starts, so that a later login can't change it under the worker.
// Content worker thread.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/storage/file_info.h"

namespace DataManager {

class DownloadFiles;

class RemoteContent {
public:
    RemoteContent(const DownloadFiles& download, std::string contentUrl)
        : _download(download), _contentUrl(std::move(contentUrl)) {}

    // "config_" + language + ".amf"; throws std::runtime_error for a language that is no plain
    // code, so that the session can't name another file.
    static std::string ConfigName(std::string_view language);

    // The bytes of the entry from the content base address + its Url. Throws std::runtime_error
    // naming the file on an unsafe key, a failed download or bytes whose MD5 differs.
    std::vector<std::uint8_t> Fetch(const ORV::Data::FileInfo& entry) const;

    const std::string& ContentUrl() const { return _contentUrl; }

private:
    const DownloadFiles& _download;
    std::string _contentUrl;
};

}  // namespace DataManager
