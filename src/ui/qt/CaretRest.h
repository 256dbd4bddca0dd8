#pragma once
// Stops the text caret's blink after a rest without typing, as desktop toolkits do to save
// power: a seated table idles with the chat box focused, and each blink wakes the program and
// repaints. After `kRest` without a key, a click or a focus change in a text field the caret
// stays shown, steady; the next one makes it blink again at the desktop's rate.

#include <QObject>
#include <QTimer>

namespace kestra::ui::qt {

class CaretRest : public QObject {
public:
    static constexpr int kRestMs = 10000;

    // Watches the whole application's text fields (installed as its event filter).
    explicit CaretRest(int restMs = kRestMs);
    ~CaretRest() override;
    CaretRest(const CaretRest&) = delete;
    CaretRest& operator=(const CaretRest&) = delete;

    // The caret stops blinking now (what the rest's timer does at its end).
    void Rest();
    // True while the caret stands still.
    bool resting() const { return resting_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Wake();

    const int blinkMs_;  // the desktop's flash time, given back on the next input
    bool resting_ = false;
    QTimer rest_;
};

}  // namespace kestra::ui::qt
