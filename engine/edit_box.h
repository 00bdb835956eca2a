// A text-entry box: a layer with a background picture and a text. A tap on it opens the
// platform's text input; what the host types arrives through typeIntoFocused, and the
// delegate hears begin, changed, ended and return, in that order.
#pragma once
#include "engine/node.h"
#include "engine/ui_delegates.h"
#include <string>

namespace eng {

// UTF-8 text cut to its first n characters, never inside one; n of 0 or less: all of it.
std::string firstCharacters(const std::string& s, int n);

class EditBox : public Layer {
public:
    enum class InputMode { Any, EmailAddress, Numeric, SingleLine };
    enum class InputFlag { None, Password, Sensitive };
    enum class ReturnType { Default, Done, Send, Search, Go };

    // Null when the background picture is missing.
    static EditBox* create(const Size& size, const std::string& background);

    void setText(const std::string& t);
    const std::string& getText() const { return text_; }
    // Characters (not bytes); 0 or less: no limit.
    void setMaxLength(int n) { maxLength_ = n; }
    int getMaxLength() const { return maxLength_; }
    void setInputMode(InputMode m) { inputMode_ = m; }
    InputMode getInputMode() const { return inputMode_; }
    void setInputFlag(InputFlag f) { inputFlag_ = f; }
    InputFlag getInputFlag() const { return inputFlag_; }
    void setReturnType(ReturnType r) { returnType_ = r; }
    ReturnType getReturnType() const { return returnType_; }
    void setDelegate(EditBoxDelegate* d) { delegate_ = d; }
    EditBoxDelegate* getDelegate() const { return delegate_; }
    const std::string& getBackground() const { return background_; }
    // The size and colour of the shown text; the size is in the box's own points.
    static constexpr int kDefaultFontSize = 20;
    void setFontSize(int size) { fontSize_ = size > 0 ? size : kDefaultFontSize; }
    int getFontSize() const { return fontSize_; }
    void setFontColor(const Color3B& c) { fontColor_ = c; }
    const Color3B& getFontColor() const { return fontColor_; }
    // Whether taps open the text input.
    void setEnabled(bool on) { enabled_ = on; }
    bool isEnabled() const { return enabled_; }
    // What the screen shows: bullets in place of a password's characters.
    std::string shownText() const;

    // Opens the platform's text input on this box (a tap does this).
    void openKeyboard();
    // The box whose text input is open, or null.
    static EditBox* focused();
    // The host types text into the open box and presses return. False when none is open.
    static bool typeIntoFocused(const std::string& text);

    void onExit() override;
    ~EditBox() override;
    void touchesBegan(const std::vector<Touch*>& touches) override;
    void touchesEnded(const std::vector<Touch*>& touches) override;
    void touchesCancelled(const std::vector<Touch*>& touches) override;
    const char* typeName() const override { return "EditBox"; }
    std::string describe() const override { return shownText(); }

private:
    EditBox() = default;
    bool contains(const Touch* t) const;
    std::string text_, background_;
    int maxLength_ = 0;
    InputMode inputMode_ = InputMode::Any;
    InputFlag inputFlag_ = InputFlag::None;
    ReturnType returnType_ = ReturnType::Default;
    int fontSize_ = kDefaultFontSize;
    Color3B fontColor_{0, 0, 0};
    EditBoxDelegate* delegate_ = nullptr;
    bool enabled_ = true;
    std::vector<int> pressed_;
};

} // namespace eng
