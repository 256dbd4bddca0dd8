/*
 * Qt-backed screen, random-number and browser services. QtRandom starts from a secure seed and
 * becomes repeatable after Reseed.
 */
#pragma once
// The small platform services: screen size, random numbers, the browser.

#include <QRandomGenerator>

#include "platform/Random.h"
#include "platform/Screen.h"
#include "platform/Shell.h"

namespace kestra::platform::qt {

class QtScreen : public Screen {
public:
    ScreenSize Size() const override;
};

class QtRandom : public Random {
public:
    // Reseeding with the same value repeats the same sequence of numbers.
    void Reseed(std::uint32_t value) override { generator_ = QRandomGenerator(value); }
    // bounded needs a positive bound, so a bound of zero or less returns 0 without calling it.
    int Below(int bound) override { return bound > 0 ? generator_.bounded(bound) : 0; }
    double Unit() override { return generator_.generateDouble(); }

private:
    QRandomGenerator generator_{QRandomGenerator::securelySeeded()};
};

class QtShell : public Shell {
public:
    void OpenUrl(const QString& address) override;
};

}  // namespace kestra::platform::qt
