/*
 * Brings the content of one language to the session's version and builds a store from it. Load
 * runs on a worker: it reads the version marks and the shipped manifest through the main thread,
 * checks the stored files, downloads what differs from the server and starts BuildStore as a
 * routine on the main thread. The routine requests one table per frame, waits for outstanding
 * reads, then publishes the store and writes the marks. Failures on the worker go through Report,
 * those of table reads through Build::Error, and both end in the caller's exception callback.
 */
#include "net/content/storage_data_manager.h"

#include <stdexcept>
#include <system_error>

#include "core/utils/resource_utils.h"
#include "data/content/content_error.h"
#include "data/storage/storage.h"
#include "net/content/content_files.h"
#include "net/content/content_path.h"
#include "net/content/manifest.h"
#include "net/dispatch/main_thread_queue.h"
#include "net/http/download_files.h"
#include "platform/engine/application.h"
#include "platform/engine/preferences.h"
#include "platform/log/log.h"
#include "platform/threading/thread_pool.h"

namespace DataManager {

using ORV::Data::ContentError;
using Place = FileInfo::FilePlace;

// One store being built: main thread only, except the pool reads, which touch none of it and
// hand their bytes back through the dispatcher.
struct StorageDataManager::Build {
    // Keeps the manager alive for the routine and the posted callbacks, whoever else lets go of
    // it.
    std::shared_ptr<StorageDataManager> Manager;
    ConfigFile Config;
    std::int32_t BuildTimestamp = 0;
    ExceptionAction OnException;
    std::function<void()> OnSuccess;
    // Filled here and handed to the manager at the end, so a failed build leaves the manager's
    // earlier store in place.
    std::shared_ptr<ORV::Data::Storage> Store = std::make_shared<ORV::Data::Storage>();
    // Requests whose callback hasn't run yet. It is raised and lowered on the main thread and so
    // needs no lock.
    int Pending = 0;
    // The first failure; later ones are dropped. Once set, it ends both the requesting and the
    // waiting in BuildStore.
    std::exception_ptr Error;

    // Tables that arrive after a failure are ignored. An exception from the store is recorded and
    // not thrown on, because this also runs in posted callbacks, from where it wouldn't reach
    // BuildStore.
    void Deliver(const std::string& name, const Bytes& bytes) {
        if (Error) return;
        try {
            Store->AddFileBinary(name, bytes);
        } catch (...) {
            Error = std::current_exception();
        }
    }
};

StorageDataManager::Services StorageDataManager::Services::Engine(std::shared_ptr<Network::MainThreadQueue> mainThread,
                                                                  const DownloadFiles& download) {
    Services services;
    services.MainThread = std::move(mainThread);
    // Just the address is kept, so the downloader must outlive the services and the managers made
    // with them.
    services.Download = &download;
    services.Preferences = []() -> Platform::Engine::Preferences& { return Platform::Engine::Preferences::Default(); };
    services.ReadResource = [](const std::string& path, bool nullable) {
        return ORV::Project::Utils::LoadBinaryFromResources(path, nullable);
    };
    services.RunOnPool = [](std::function<void()> work) {
        Platform::Threading::ThreadPool::Default().QueueUserWorkItem(std::move(work));
    };
    return services;
}

// An empty url is kept as nullopt and becomes an error when a server manifest is needed. _remote
// is built from the member _services, which therefore has to be declared before it in the class.
StorageDataManager::StorageDataManager(const std::string& url, std::string language, std::filesystem::path externalPath,
                                       std::string contentUrl, Services services)
    : _language(std::move(language)),
      _externalPath(std::move(externalPath)),
      _remoteConfigUri(url.empty() ? std::nullopt : std::optional<std::string>(url)),
      _services(std::move(services)),
      _remote(*_services.Download, std::move(contentUrl)) {}

std::shared_ptr<StorageDataManager> StorageDataManager::CreateDatabase(const std::string& url,
                                                                       const std::string& language,
                                                                       const std::string& contentUrl, Services services) {
    // The object must be owned by a shared_ptr: LoadOnWorker calls shared_from_this, which throws
    // without an owner.
    return std::make_shared<StorageDataManager>(url, language,
                                                Platform::Engine::Application::PersistentDataPath() / INTERNAL_PATH,
                                                contentUrl, std::move(services));
}

// Turns a std::exception from the worker's part into a report. A failure recorded in Build::Error
// doesn't pass here; the routine reports it itself.
void StorageDataManager::Load(std::int32_t buildTimestamp, ExceptionAction onException,
                              std::function<void()> onSuccess) {
    try {
        LoadOnWorker(buildTimestamp, onException, onSuccess);
    } catch (const std::exception& error) {
        Report(error, onException);
    }
}

void StorageDataManager::Report(const std::exception& error, const ExceptionAction& onException) const {
    const std::string text = error.what();
    try {
        _services.MainThread->Invoke([text] { ::Platform::Log::Error(text); });
    } catch (const std::exception&) {
        // The dispatcher is gone; the failure still reaches the caller.
    }
    if (onException) onException(error);
}

void StorageDataManager::LoadOnWorker(std::int32_t buildTimestamp, const ExceptionAction& onException,
                                      const std::function<void()>& onSuccess) {
    const std::string configName = GetConfigName(_language);
    std::int32_t storedTimestamp = 0;
    std::string storedLanguage;
    std::optional<Bytes> shippedBytes;
    // The lambda fills locals by reference and they are used right after, so this relies on Invoke
    // returning once the lambda has run. A Post in its place would leave references to locals that
    // may be gone.
    _services.MainThread->Invoke([&] {
        auto& preferences = _services.Preferences();
        storedTimestamp = preferences.GetInt(BUILD_TIMESTAMP_KEY, 0);
        storedLanguage = preferences.GetString(STORAGE_LANGUAGE);
        shippedBytes = _services.ReadResource(std::string(INTERNAL_PATH) + "/" + configName, true);
    });
    // Any other version in the folder than the session's is fetched, older or newer: two
    // clients of one battle must play on the same content.
    bool fetch = storedTimestamp != buildTimestamp || storedLanguage != _language;

    // Without the shipped manifest the store would hold none of the shipped tables, silently.
    const std::string shippedName = std::string(INTERNAL_PATH) + "/" + configName;
    if (!shippedBytes || shippedBytes->empty()) {
        throw ContentError("Content manifest " + shippedName + (shippedBytes ? " is empty" : " is missing"));
    }
    ConfigFile local;
    try {
        local = Manifest::Read(*shippedBytes, Place::Internal);
    } catch (const std::exception& error) {
        throw ContentError("Content manifest " + shippedName + ": " + error.what());
    }

    const auto storedPath = _externalPath / configName;
    std::optional<ConfigFile> stored = ReadStoredManifest(storedPath);
    // Matching marks aren't enough without the manifest that belongs to them: marks 7 and "en" in
    // a session of 7 and "en" still lead to a fetch when the file is absent or was just discarded.
    if (!stored && (storedTimestamp != 0 || !storedLanguage.empty())) fetch = true;
    // Stored files are checked even when the marks agree, so a damaged table brings on a new
    // download.
    if (stored && DropUntrustedStoredFiles(*stored, local)) fetch = true;

    std::optional<ConfigFile> server;
    Bytes serverBytes;
    if (fetch) {
        server = FetchServerManifest(serverBytes);
        std::error_code error;
        // After a deletion the stored manifest names files that are gone. Removing it right away
        // makes a load that breaks off from here on start over with a fetch next time.
        if (stored && Manifest::RemoveOldFiles(*stored, *server, _externalPath)) std::filesystem::remove(storedPath, error);
    }
    // Without a server manifest, Mark chooses between the shipped and the stored copy by their
    // digests alone.
    if (stored && !stored->Files.empty()) Manifest::Mark(local, *stored, server ? &*server : nullptr);

    if (server) {
        // After Mark, local carries the digests of the copies in use, so the diff holds what
        // neither copy provides. With shipped A and stored B, a server digest B gives no entry and
        // C gives one.
        ConfigFile diff = Manifest::Diff(local, *server);
        std::filesystem::create_directories(_externalPath);
        for (auto& entry : diff.Files) {
            const auto path = ContentPath::Inside(_externalPath, entry.Path);
            // A load that failed part way left verified files behind; they need no second download.
            if (auto kept = ReadIfMatches(path, entry.Hash)) {
                entry.FileBinary = std::move(kept);
                continue;
            }
            Bytes bytes = _remote.Fetch(entry);
            ContentFiles::WriteAtomically(path, bytes);
            entry.FileBinary = std::move(bytes);
        }
        // Written after the tables, so a failure in the loop doesn't leave the new manifest naming
        // files that haven't come. The server's own bytes are stored, not a new encoding of the
        // parsed entries.
        ContentFiles::WriteAtomically(storedPath, serverBytes);
        Manifest::Add(local, diff);
    }

    auto build = std::make_shared<Build>();
    build->Manager = shared_from_this();
    build->Config = std::move(local);
    build->BuildTimestamp = buildTimestamp;
    build->OnException = onException;
    build->OnSuccess = onSuccess;
    _services.MainThread->Invoke(BuildStore(std::move(build)));
}

// Returns the bytes it checked, which saves the caller a second read. A missing file and a wrong
// digest both give nullopt, while a failing read throws.
std::optional<StorageDataManager::Bytes> StorageDataManager::ReadIfMatches(const std::filesystem::path& path,
                                                                           const std::string& hash) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
    auto bytes = ContentFiles::Read(path);
    if (!ContentFiles::HashMatches(bytes, hash)) return std::nullopt;
    return bytes;
}

// An absent file and a discarded one both give nullopt; LoadOnWorker answers either with a fetch.
std::optional<ConfigFile> StorageDataManager::ReadStoredManifest(const std::filesystem::path& path) const {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
    try {
        return Manifest::Read(ContentFiles::Read(path), Place::External);
    } catch (const std::exception& fault) {
        // A damaged copy would fail every load; the server's replaces it.
        ::Platform::Log::Warning("Stored content manifest discarded: " + std::string(fault.what()));
        std::filesystem::remove(path, error);
        return std::nullopt;
    }
}

// Judges the files by the stored manifest's own digests, before the server's are known. Entries
// whose file is missing or doesn't match leave the list, and true makes the caller fetch.
bool StorageDataManager::DropUntrustedStoredFiles(ConfigFile& stored, const ConfigFile& shipped) const {
    bool dropped = false;
    std::erase_if(stored.Files, [&](const FileInfo& entry) {
        const FileInfo* own = shipped.GetTemplate(entry.Name);
        // The shipped file is that copy: nothing was stored for it.
        if (own && own->Hash == entry.Hash) return false;
        const auto path = ContentPath::Inside(_externalPath, entry.Path);
        if (ReadIfMatches(path, entry.Hash)) return false;
        std::error_code error;
        ::Platform::Log::Warning("Stored table " + entry.Name + " is missing or damaged");
        std::filesystem::remove(path, error);
        dropped = true;
        return true;
    });
    return dropped;
}

// The caller receives the raw download through bytes, to write it as the stored manifest once the
// tables are in place.
ConfigFile StorageDataManager::FetchServerManifest(Bytes& bytes) const {
    if (!_remoteConfigUri) throw std::runtime_error("The session names no content manifest");
    ::Platform::Log::Info("Create remote config " + *_remoteConfigUri);
    try {
        bytes = _services.Download->LoadBinary(*_remoteConfigUri, DownloadFiles::TIMEOUT);
    } catch (const std::exception& error) {
        throw std::runtime_error("Can't download the content manifest " + *_remoteConfigUri + ": " + error.what());
    }
    if (bytes.empty()) throw std::runtime_error("The content manifest " + *_remoteConfigUri + " is empty");
    ConfigFile server = Manifest::Read(bytes, Place::Remote);
    // Manifest::Read accepts an empty list. Going on with one would find nothing to download and
    // then mark the unchanged content with the session's version.
    if (server.Files.empty()) throw std::runtime_error("The content manifest " + *_remoteConfigUri + " has no entries");
    return server;
}

// The pointer is taken by value so that the coroutine holds its own share between frames, after
// the caller's is gone.
Platform::Engine::Routine StorageDataManager::BuildStore(std::shared_ptr<Build> build) {
    // The loop stays suspended inside Config.Files between frames, so that list must not change
    // while the routine runs.
    for (const FileInfo& entry : build->Config.Files) {
        if (build->Error) break;
        RequestData(build, entry);
        co_yield Platform::Engine::NextFrame();
    }
    while (!build->Error && build->Pending > 0) co_yield Platform::Engine::NextFrame();
    // Reads may still be outstanding at this point. Their callbacks hold the build themselves, and
    // Deliver ignores what they bring.
    if (build->Error) {
        try {
            std::rethrow_exception(build->Error);
        } catch (const std::exception& error) {
            ::Platform::Log::Error(error.what());
            if (build->OnException) build->OnException(error);
        }
        co_return;
    }
    StorageDataManager& manager = *build->Manager;
    // Published before OnSuccess runs, so the callback finds the new store in the manager.
    manager._storage = build->Store;
    // Only a version that is whole in the store may be named by the marks.
    auto& preferences = manager._services.Preferences();
    preferences.SetInt(BUILD_TIMESTAMP_KEY, build->BuildTimestamp);
    preferences.SetString(STORAGE_LANGUAGE, manager._language);
    preferences.Save();
    if (build->OnSuccess) build->OnSuccess();
}

// Picks the source by what the entry holds: bytes in memory are delivered at once, a stored file
// is read on the pool, and a shipped resource is read on the main thread. An External entry whose
// file is absent falls through to the shipped resource, where its digest is still compared.
void StorageDataManager::RequestData(const std::shared_ptr<Build>& build, const FileInfo& entry) {
    if (entry.FileBinary) {
        build->Deliver(entry.Name, *entry.FileBinary);
        return;
    }
    StorageDataManager& manager = *build->Manager;
    const auto& mainThread = manager._services.MainThread;
    // One count serves both ways below: each posts a callback that lowers it again, whether the
    // read succeeded or not.
    ++build->Pending;
    if (!entry.IsInternal()) {
        const auto path = ContentPath::Inside(manager._externalPath, entry.Path);
        std::error_code error;
        if (std::filesystem::is_regular_file(path, error)) {
            // The job gets copies of the path, name and digest; build just rides along for the
            // callback.
            manager._services.RunOnPool([build, mainThread, path, name = entry.Name, hash = entry.Hash] {
                std::exception_ptr fault;
                // Shared, so that the posted callback can take over the result without copying the
                // table.
                auto bytes = std::make_shared<Bytes>();
                try {
                    *bytes = ContentFiles::Read(path);
                    if (!ContentFiles::HashMatches(*bytes, hash))
                        throw std::runtime_error("Stored table " + name + " changed while it was read");
                } catch (...) {
                    // The exception is carried to the main thread as a pointer, since Error may be
                    // set just there.
                    fault = std::current_exception();
                }
                mainThread->Post([build, name, bytes, fault] {
                    --build->Pending;
                    if (fault) {
                        if (!build->Error) build->Error = fault;
                    } else {
                        build->Deliver(name, *bytes);
                    }
                });
            });
            return;
        }
    }
    // The path is worked out now and captured with the name and digest, so the callback doesn't
    // refer to the entry. A shipped entry may lack a digest, and then there is nothing to compare.
    mainThread->Post([build, name = entry.Name, hash = entry.Hash, path = manager.ResourcePath(entry)] {
        --build->Pending;
        auto bytes = build->Manager->_services.ReadResource(path, false);
        if (!bytes) return;
        // Shipped files are checked as downloaded ones are: a flipped byte reads as a plausible value.
        if (!hash.empty() && !ContentFiles::HashMatches(*bytes, hash)) {
            if (!build->Error) {
                build->Error = std::make_exception_ptr(
                    ContentError("Table file " + name + " doesn't match its digest in the shipped manifest"));
            }
            return;
        }
        build->Deliver(name, *bytes);
    });
}

std::string StorageDataManager::ResourcePath(const FileInfo& entry) const {
    return std::string(INTERNAL_PATH) + "/" + entry.Path;
}

// Loads a single table in the calling thread, without the routine, and can download a Remote entry
// directly. A missing External file is an error here, where RequestData turns to the shipped
// resource. Loading errors are wrapped in a ContentError with the table's name, while an exception
// from the storage itself passes through as it is.
void StorageDataManager::AddTemplate(ORV::Data::Storage& storage, const FileInfo& entry) {
    Bytes bytes;
    try {
        if (entry.FileBinary) {
            bytes = *entry.FileBinary;
        } else if (entry.Place == Place::Remote) {
            bytes = _remote.Fetch(entry);
        } else if (entry.Place == Place::External) {
            bytes = ContentFiles::Read(ContentPath::Inside(_externalPath, entry.Path));
            if (!ContentFiles::HashMatches(bytes, entry.Hash))
                throw std::runtime_error("stored file " + entry.Path + " doesn't match its digest");
        } else {
            auto shipped = _services.ReadResource(ResourcePath(entry), false);
            if (!shipped) throw std::runtime_error("no shipped file " + entry.Path);
            if (!entry.Hash.empty() && !ContentFiles::HashMatches(*shipped, entry.Hash))
                throw std::runtime_error("shipped file " + entry.Path + " doesn't match its digest");
            bytes = std::move(*shipped);
        }
    } catch (const std::exception& error) {
        throw ContentError("Table file " + entry.Name + " can't be loaded: " + error.what());
    }
    storage.AddFileBinary(entry.Name, bytes);
}

}  // namespace DataManager
