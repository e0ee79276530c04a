/*
 * Defines the records that announce a download's start, progress, success and failure to
 * listeners. They share one set of fields in the base class, and the Create functions fill it
 * through the Make template, so a new shared field needs a change in the fields, in Make and in
 * Clear. The strings and user data are taken by value and moved along, so the record owns its own
 * copies.
 */
#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <string>

#include "framework/core/GameFrameworkEventArgs.h"

namespace GameFramework {

// What the download manager's events carry. A record is cleared as soon as the handlers return.
class DownloadBaseEventArgs : public GameFrameworkEventArgs {
public:
    // A handler that keeps the shared pointer finds zeros and empty strings later, so it must copy
    // the values it needs while it runs.
    void Clear() override {
        SerialId = 0;
        DownloadPath.clear();
        DownloadUri.clear();
        CurrentLength = 0;
        // Lets go of the caller's object at once, even if someone still holds the record.
        UserData.reset();
    }

    int SerialId = 0;
    std::string DownloadPath;
    std::string DownloadUri;
    // Bytes received so far.
    std::int64_t CurrentLength = 0;
    // Holds a value of whatever type the caller supplied; a reader must any_cast to exactly that
    // type, and an empty one means nothing was given.
    std::any UserData;

protected:
    template <class T>
    static std::shared_ptr<T> Make(int serialId, std::string downloadPath, std::string downloadUri,
                                   std::int64_t currentLength, std::any userData) {
        // T must be default-constructible and derive from this class, since the record is made
        // empty and its fields are assigned afterwards.
        auto args = std::make_shared<T>();
        args->SerialId = serialId;
        args->DownloadPath = std::move(downloadPath);
        args->DownloadUri = std::move(downloadUri);
        args->CurrentLength = currentLength;
        args->UserData = std::move(userData);
        return args;
    }
};

class DownloadStartEventArgs final : public DownloadBaseEventArgs {
public:
    static std::shared_ptr<DownloadStartEventArgs> Create(int serialId, std::string downloadPath,
                                                          std::string downloadUri, std::int64_t currentLength,
                                                          std::any userData) {
        return Make<DownloadStartEventArgs>(serialId, std::move(downloadPath), std::move(downloadUri),
                                            currentLength, std::move(userData));
    }
};

class DownloadUpdateEventArgs final : public DownloadBaseEventArgs {
public:
    static std::shared_ptr<DownloadUpdateEventArgs> Create(int serialId, std::string downloadPath,
                                                           std::string downloadUri,
                                                           std::int64_t currentLength, std::any userData) {
        return Make<DownloadUpdateEventArgs>(serialId, std::move(downloadPath), std::move(downloadUri),
                                             currentLength, std::move(userData));
    }
};

class DownloadSuccessEventArgs final : public DownloadBaseEventArgs {
public:
    static std::shared_ptr<DownloadSuccessEventArgs> Create(int serialId, std::string downloadPath,
                                                            std::string downloadUri,
                                                            std::int64_t currentLength, std::any userData) {
        return Make<DownloadSuccessEventArgs>(serialId, std::move(downloadPath), std::move(downloadUri),
                                              currentLength, std::move(userData));
    }
};

// Adds the reason for the failure to the shared fields, so it needs its own steps in Create and
// Clear.
class DownloadFailureEventArgs final : public DownloadBaseEventArgs {
public:
    static std::shared_ptr<DownloadFailureEventArgs> Create(int serialId, std::string downloadPath,
                                                            std::string downloadUri, std::string errorMessage,
                                                            std::any userData) {
        // The 0 is the current length: a failure does not report how many bytes had arrived, so
        // listeners can't read progress from it.
        auto args = Make<DownloadFailureEventArgs>(serialId, std::move(downloadPath), std::move(downloadUri),
                                                   0, std::move(userData));
        args->ErrorMessage = std::move(errorMessage);
        return args;
    }
    void Clear() override {
        // The base call is needed because this override replaces it; without it the path, address
        // and user data would stay in the record.
        DownloadBaseEventArgs::Clear();
        ErrorMessage.clear();
    }

    std::string ErrorMessage;
};

}  // namespace GameFramework
