/*
 * Builds a timeline by handing each item to TweenStore under the sequence's own id, so the handle
 * holds no items itself. Append, Join and Insert share one store call and differ in the start time
 * and the join flag they pass. Each adder returns the sequence so that calls can be chained.
 */
#include "engine/tween/Sequence.h"

#include <cmath>

#include "engine/Log.h"
#include "engine/tween/TweenStore.h"

namespace engine {

using detail::TweenStore;

Sequence Sequence::Create() {
    TweenStore& store = TweenStore::Get();
    const TweenId id = store.Create(detail::TweenKind::Sequence, nullptr);
    // Gives the record its extras at once, as Duration reads the length from there.
    store.Find(id)->Extras();
    return Sequence(id);
}

Sequence& Sequence::Append(const Tween& tween) {
    // No start time and no join flag: the store places the tween at the end.
    TweenStore::Get().Add(id_, tween.Id(), std::nullopt, false);
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    TweenStore::Get().Add(id_, tween.Id(), std::nullopt, true);
    return *this;
}

Sequence& Sequence::Insert(float seconds, const Tween& tween) {
    if (!std::isfinite(seconds)) {
        Log::Error("Sequence.Insert: the time is not a finite number");
        return *this;
    }
    // A negative time becomes 0, the start of the sequence.
    TweenStore::Get().Add(id_, tween.Id(), std::max(0.0, static_cast<double>(seconds)), false);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (!std::isfinite(seconds)) {
        Log::Error("Sequence.AppendInterval: the interval is not a finite number");
        return *this;
    }
    TweenStore::Get().AddInterval(id_, seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    TweenStore::Get().AddCallback(id_, std::move(callback));
    return *this;
}

float Sequence::Duration() const {
    const detail::TweenRecord* r = TweenStore::Get().Find(id_);
    // An id that is no longer found gives 0 instead of an error.
    return r != nullptr && r->extras ? static_cast<float>(r->extras->length) : 0.0f;
}

}  // namespace engine
