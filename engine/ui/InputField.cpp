/*
 * Holds the edited text and turns the frame's key events into changes to it. Text set from code
 * passes through Set, typed characters go straight to Accepted, and both end in UpdateLabel
 * followed by onValueChanged_. Selection or a left click sets focused_, without which
 * OnUpdateSelected ignores keys. Listeners run in the middle of these methods and may end the edit
 * or destroy the field, so code after an Invoke must check before it touches members.
 */
#include "engine/ui/InputField.h"

#include <algorithm>
#include <vector>

#include "engine/Input.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFieldJson.h"

namespace engine {
namespace {

// The code points of valid UTF-8 (a stray byte is dropped).
std::vector<char32_t> CodePoints(const std::string& text) {
    std::vector<char32_t> out;
    for (std::size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at]);
        const int length = lead < 0x80           ? 1
                           : (lead >> 5) == 0x6  ? 2
                           : (lead >> 4) == 0xE  ? 3
                           : (lead >> 3) == 0x1E ? 4
                                                 : 0;
        // A byte that cannot start a sequence, or a sequence cut off by the end of the string, is
        // skipped one byte at a time.
        if (length == 0 || at + static_cast<std::size_t>(length) > text.size()) {
            ++at;
            continue;
        }
        // Strips the length marker from the lead byte: for 0xC3 0xA9 the mask is 0x1F, leaving 3,
        // and the loop makes 3 << 6 | 0x29 = 0xE9.
        char32_t cp = length == 1 ? lead : lead & (0x7Fu >> length);
        bool valid = true;
        for (int i = 1; i < length; ++i) {
            const auto next = static_cast<unsigned char>(text[at + static_cast<std::size_t>(i)]);
            valid = valid && (next >> 6) == 0x2;
            cp = cp << 6 | (next & 0x3Fu);
        }
        // After a bad continuation byte only the lead is skipped, so in 0xC3 'A' the 'A' is still
        // read on its own.
        at += valid ? static_cast<std::size_t>(length) : 1;
        if (valid) {
            out.push_back(cp);
        }
    }
    return out;
}

// The reverse of CodePoints, choosing one to four bytes by the size of the value. Values from
// 0x110000 up append nothing.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x110000) {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

bool IsDigit(char32_t c) {
    return c >= '0' && c <= '9';
}

}  // namespace

void InputField::OnEnable() {
    Selectable::OnEnable();
    UpdateLabel();
}

void InputField::OnDisable() {
    // Cleared directly rather than through DeactivateInputField, so disabling a focused field does
    // not raise onEndEdit_.
    focused_ = false;
    Selectable::OnDisable();
}

void InputField::SetCharacterLimit(int limit) {
    // Zero means no limit, and negative values are folded into it. Set then cuts the present text:
    // a limit of 3 turns "hello" into "hel" and notifies.
    characterLimit_ = limit < 0 ? 0 : limit;
    Set(text_, true);
}

void InputField::SetContentType(ContentType type) {
    contentType_ = type;
    // Filters the present text again under the new type: "a1b2" becomes "12" for IntegerNumber.
    Set(text_, true);
}

void InputField::SetTextComponent(Text* text) {
    textComponent_ = text;
    UpdateLabel();
}

void InputField::SetPlaceholder(Graphic* placeholder) {
    placeholder_ = placeholder;
    UpdateLabel();
}

// The base is kept without filtering and only the new characters are tested, each against what has
// been gathered so far. Working in code points makes the limit count characters, not bytes.
std::string InputField::Accepted(const std::string& base, const std::string& text) const {
    const std::vector<char32_t> existing = CodePoints(base);
    std::vector<char32_t> out = existing;
    for (const char32_t c : CodePoints(text)) {
        if (characterLimit_ > 0 && static_cast<int>(out.size()) >= characterLimit_) {
            break;
        }
        const bool multiLine = lineType_ == LineType::MultiLine;
        // A newline passes only in a multi-line field, and the content type below must still
        // accept it. Other control characters are dropped for every content type.
        if (c == '\n' ? !multiLine : c < 0x20 || c == 0x7F) {
            continue;
        }
        bool ok = true;
        switch (contentType_) {
            case ContentType::Standard:
            case ContentType::Password:
                break;
            case ContentType::IntegerNumber:
                // The minus sign counts only as the very first character, base included: "1-2"
                // becomes "12".
                ok = IsDigit(c) || (c == '-' && out.empty());
                break;
            case ContentType::DecimalNumber: {
                // Searches the base as well, so typing '.' after "1.5" adds nothing.
                const bool hasPoint = std::find(out.begin(), out.end(), U'.') != out.end();
                ok = IsDigit(c) || (c == '-' && out.empty()) || (c == '.' && !hasPoint);
                break;
            }
            case ContentType::Alphanumeric:
                ok = IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
                break;
        }
        if (ok) {
            out.push_back(c);
        }
    }
    std::string result;
    for (const char32_t c : out) {
        AppendUtf8(result, c);
    }
    return result;
}

void InputField::Set(const std::string& text, bool notify) {
    const std::string accepted = Accepted({}, text);
    // Text that comes out the same after filtering raises no event; the label is still refreshed.
    if (accepted == text_) {
        UpdateLabel();
        return;
    }
    // Text and label are updated before the listeners run, so they see the new state.
    text_ = accepted;
    UpdateLabel();
    if (notify) {
        onValueChanged_.Invoke(text_);
    }
}

void InputField::UpdateLabel() {
    if (Text* label = textComponent_.Get()) {
        if (contentType_ == ContentType::Password) {
            // One asterisk for each code point, so a letter stored in two bytes does not show as
            // two characters.
            label->SetText(std::string(CodePoints(text_).size(), '*'));
        } else {
            label->SetText(text_);
        }
    }
    if (Graphic* placeholder = placeholder_.Get()) {
        placeholder->SetEnabled(text_.empty());
    }
}

void InputField::ActivateInputField() {
    if (!IsActiveAndEnabled() || !IsInteractable()) {
        return;
    }
    focused_ = true;
}

void InputField::DeactivateInputField() {
    if (!focused_) {
        return;
    }
    // Cleared before the event, so a listener that calls this method again returns at once and
    // onEndEdit_ is not raised twice.
    focused_ = false;
    onEndEdit_.Invoke(text_);
}

void InputField::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button == PointerEventData::InputButton::Left) {
        ActivateInputField();
    }
}

void InputField::OnSelect(BaseEventData& eventData) {
    Selectable::OnSelect(eventData);
    ActivateInputField();
}

void InputField::OnDeselect(BaseEventData& eventData) {
    // A listener of onEndEdit_ may destroy this field; the Ref tells whether the base class can
    // still be called.
    const Ref<InputField> self(this);
    DeactivateInputField();
    if (self) {
        Selectable::OnDeselect(eventData);
    }
}

void InputField::OnUpdateSelected(BaseEventData& eventData) {
    if (!focused_) {
        return;
    }
    const Ref<InputField> self(this);
    // The frame's events are copied: a listener may queue more or end this field.
    const std::vector<GuiKeyEvent> events = Input::GuiKeyEvents();
    for (const GuiKeyEvent& event : events) {
        // Tested before each event, because the previous one may have run a listener that
        // destroyed the field or ended the edit.
        if (!self || !focused_) {
            return;
        }
        if (!event.down) {
            continue;
        }
        if (event.key == KeyCode::Return && lineType_ == LineType::SingleLine) {
            DeactivateInputField();
            // Goes on rather than returning: the check above stops the loop, unless a listener has
            // focused the field again.
            continue;
        }
        if (event.key == KeyCode::Escape) {
            DeactivateInputField();
            continue;
        }
        // Placed after Return and Escape, so a read-only field can still be left by keyboard.
        if (readOnly_) {
            continue;
        }
        if (event.key == KeyCode::Backspace) {
            // Decoded first so that a character of several bytes is removed whole.
            std::vector<char32_t> points = CodePoints(text_);
            if (!points.empty()) {
                points.pop_back();
                std::string shorter;
                for (const char32_t c : points) {
                    AppendUtf8(shorter, c);
                }
                Set(shorter, true);
            }
            continue;
        }
        char32_t c = event.character;
        // Single-line fields have handled Return above, so here it adds a line.
        if (event.key == KeyCode::Return) {
            c = '\n';
        }
        if (c == 0) {
            continue;
        }
        std::string typed;
        AppendUtf8(typed, c);
        // Only the typed character is filtered. If it is refused, the result equals text_ and no
        // event is raised.
        const std::string longer = Accepted(text_, typed);
        if (longer != text_) {
            text_ = longer;
            UpdateLabel();
            onValueChanged_.Invoke(text_);
        }
    }
    // The check in the loop does not run after the last event, so the field is tested once more.
    if (self) {
        eventData.Use();
    }
}

struct InputFieldFields {
    static void Describe(TypeBuilder<InputField>& type) {
        type.Base<Selectable>();
        ui_fields::Value(type, "text", &InputField::text_);
        ui_fields::Value(type, "characterLimit", &InputField::characterLimit_);
        ui_fields::Value(type, "contentType", &InputField::contentType_);
        ui_fields::Value(type, "lineType", &InputField::lineType_);
        ui_fields::Value(type, "readOnly", &InputField::readOnly_);
        type.Field("textComponent", &InputField::textComponent_);
        type.Field("placeholder", &InputField::placeholder_);
    }
};

TOWER_REGISTER_TYPE(engine::InputField, type) {
    InputFieldFields::Describe(type);
}

}  // namespace engine
