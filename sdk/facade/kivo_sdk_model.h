#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/core/date_time.h"

namespace Kivo {

/// What the SDK remembers of the user from one start to the next. Every change is written to the
/// preferences, but flushing them is slow, and so happens at most once in 3 seconds. Main thread.
class KivoSDKModel {
public:
    static KivoSDKModel& Instance();
    /// Loads the saved model. An unreadable one gives an error line and the defaults.
    KivoSDKModel();

    /// The best finished main level.
    std::int32_t BLevel() const { return _bLevel; }
    /// A lower level is refused with a warning.
    void SetBLevel(std::int32_t value);

    /// The number of plays that ended in success.
    std::int32_t BPlay() const { return _bPlay; }
    void SetBPlay(std::int32_t value);

    const std::string& UserId() const { return _uid; }
    void SetUserId(std::string value);

    void SetIsNoAds(bool value);

    /// A flush that is skipped is not made up for until the next save.
    void Save(bool forceSave);
    /// Deletes the saved model. The values in memory stay, and the next save writes them again.
    void ClearData();

private:
    void SetToMemory() const;

    DateTime _lastSavedTime;
    std::string _uid;
    std::int32_t _bLevel = 0;
    std::int32_t _bPlay = 0;
    bool _noAds = false;
};

} // namespace Kivo
