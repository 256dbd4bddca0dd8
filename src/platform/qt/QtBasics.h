#pragma once
// The small platform services: screen size, random numbers, the browser, and the stand-in
// for sound on a machine without an output.

#include <QRandomGenerator>

#include "platform/Random.h"
#include "platform/Screen.h"
#include "platform/Shell.h"
#include "platform/SoundDevice.h"

namespace kestra::platform::qt {

class QtScreen : public Screen {
public:
    ScreenSize Size() const override;
};

class QtRandom : public Random {
public:
    void Reseed(std::uint32_t value) override { generator_ = QRandomGenerator(value); }
    int Below(int bound) override { return bound > 0 ? generator_.bounded(bound) : 0; }
    double Unit() override { return generator_.generateDouble(); }

private:
    QRandomGenerator generator_{QRandomGenerator::securelySeeded()};
};

class QtShell : public Shell {
public:
    void OpenUrl(const QString& address) override;
};

// No audio at all: every sound fails, as a machine without an output would.
class SilentSound : public SoundDevice {
public:
    bool Open() override { return false; }
    bool Play(const QString&, bool) override { return false; }
    bool Stop() override { return true; }
    bool Release() override { return true; }
    bool SetGain(double) override { return true; }
};

}  // namespace kestra::platform::qt
