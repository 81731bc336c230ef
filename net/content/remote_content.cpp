/*
 * Turns a manifest entry into verified bytes. Fetch checks the key before joining it to the base
 * address, downloads, and compares the digest before returning, so a caller gets either matching
 * bytes or an exception.
 */
#include "net/content/remote_content.h"

#include <stdexcept>

#include "net/content/content_files.h"
#include "net/content/content_path.h"
#include "net/http/download_files.h"
#include "platform/log/log.h"

namespace DataManager {

std::string RemoteContent::ConfigName(std::string_view language) {
    if (!ContentPath::IsSafeLanguage(language)) throw std::runtime_error("Bad content language: " + std::string(language));
    return "config_" + std::string(language) + ".amf";
}

std::vector<std::uint8_t> RemoteContent::Fetch(const ORV::Data::FileInfo& entry) const {
    if (!ContentPath::IsSafeKey(entry.Url)) throw std::runtime_error("Unsafe content address: " + entry.Url);
    // Joined without a separator, so the base address has to bring its own trailing slash.
    const std::string url = _contentUrl + entry.Url;
    std::vector<std::uint8_t> bytes;
    try {
        bytes = _download.LoadBinary(url, DownloadFiles::TIMEOUT);
    } catch (const std::exception& error) {
        // The downloader's message is kept as the tail, so that the cause stays visible beside the
        // table's name.
        throw std::runtime_error("Can't download " + entry.Name + " (" + url + "): " + error.what());
    }
    if (!ContentFiles::HashMatches(bytes, entry.Hash)) {
        ::Platform::Log::Error("Wrong hash " + entry.Name);
        throw std::runtime_error("Wrong hash " + entry.Name + " (" + url + ")");
    }
    return bytes;
}

}  // namespace DataManager
