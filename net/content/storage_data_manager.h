#pragma once
// Loads the content version a login names into a new store. Load runs on the loader's worker
// thread: it reads the version marks and the shipped manifest through the main-thread
// dispatcher, checks every stored file against the stored manifest, fetches the server's
// manifest when the marks differ or a stored copy can't be trusted, downloads and writes the
// changed tables, and queues the routine that builds the store on the main thread, one table
// per frame, with stored files read on pool workers. The marks are saved only once the store is
// built. It is also the store's lazy table loader (AddTemplate). One manager per login.

#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/storage/config_file.h"
#include "data/storage/storage_data_manager.h"
#include "net/content/remote_content.h"
#include "platform/engine/routine.h"

namespace Network {
class MainThreadQueue;
}

namespace Platform::Engine {
class Preferences;
}

namespace DataManager {

using ORV::Data::ConfigFile;
using ORV::Data::FileInfo;

class StorageDataManager final : public ORV::Data::IStorageDataManager,
                                 public std::enable_shared_from_this<StorageDataManager> {
public:
    static constexpr std::string_view INTERNAL_PATH = "Storage";
    static constexpr std::string_view BUILD_TIMESTAMP_KEY = "BuildTimeStamp";
    static constexpr std::string_view STORAGE_LANGUAGE = "StorageLanguage";

    using Bytes = std::vector<std::uint8_t>;
    using ExceptionAction = std::function<void(const std::exception&)>;

    // What the manager reaches around it. Preferences and ReadResource are called on the main
    // thread only; RunOnPool hands short work to a pool worker.
    struct Services {
        std::shared_ptr<Network::MainThreadQueue> MainThread;
        const DownloadFiles* Download = nullptr;
        std::function<Platform::Engine::Preferences&()> Preferences;
        // The bytes of a shipped resource; none when missing (logged unless nullable).
        std::function<std::optional<Bytes>(const std::string& path, bool nullable)> ReadResource;
        std::function<void(std::function<void()>)> RunOnPool;

        // The engine's preferences and resources and the platform's pool.
        static Services Engine(std::shared_ptr<Network::MainThreadQueue> mainThread, const DownloadFiles& download);
    };

    // `contentUrl` is copied now: a later login rewrites the session's while this one loads.
    StorageDataManager(const std::string& url, std::string language, std::filesystem::path externalPath,
                       std::string contentUrl, Services services);

    // Main thread: the storage folder under the persistent data path.
    static std::shared_ptr<StorageDataManager> CreateDatabase(const std::string& url, const std::string& language,
                                                              const std::string& contentUrl, Services services);
    // "config_" + language + ".amf"; throws std::runtime_error for a language that is no plain code.
    static std::string GetConfigName(std::string_view language) { return RemoteContent::ConfigName(language); }

    // Worker thread; blocks it. onSuccess runs on the main thread once Storage() holds the whole
    // new store; onException runs on the worker, or on the main thread for a failure while the
    // store is built. A failed load writes no manifest and no marks; verified files stay.
    void Load(std::int32_t buildTimestamp, ExceptionAction onException, std::function<void()> onSuccess);

    // Main thread: the entry's bytes (in memory, stored and verified, downloaded and verified,
    // or shipped) added to the store. Throws ContentError naming the table.
    void AddTemplate(ORV::Data::Storage& storage, const FileInfo& entry) override;

    const std::string& Language() const { return _language; }
    const std::filesystem::path& ExternalPath() const { return _externalPath; }
    const std::optional<std::string>& RemoteConfigUri() const { return _remoteConfigUri; }
    // Main thread: the store of the last successful load.
    const std::shared_ptr<ORV::Data::Storage>& Storage() const { return _storage; }

private:
    struct Build;

    void LoadOnWorker(std::int32_t buildTimestamp, const ExceptionAction& onException,
                      const std::function<void()>& onSuccess);
    // The file's bytes when it exists and matches the digest.
    static std::optional<Bytes> ReadIfMatches(const std::filesystem::path& path, const std::string& hash);
    std::optional<ConfigFile> ReadStoredManifest(const std::filesystem::path& path) const;
    bool DropUntrustedStoredFiles(ConfigFile& stored, const ConfigFile& shipped) const;
    ConfigFile FetchServerManifest(Bytes& bytes) const;
    void Report(const std::exception& error, const ExceptionAction& onException) const;

    static Platform::Engine::Routine BuildStore(std::shared_ptr<Build> build);
    static void RequestData(const std::shared_ptr<Build>& build, const FileInfo& entry);
    std::string ResourcePath(const FileInfo& entry) const;

    std::string _language;
    std::filesystem::path _externalPath;
    std::optional<std::string> _remoteConfigUri;
    Services _services;
    RemoteContent _remote;
    std::shared_ptr<ORV::Data::Storage> _storage;
};

}  // namespace DataManager
