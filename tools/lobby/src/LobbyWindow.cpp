/*
 * Builds a form from a table of settings fields, binding each editor to a LobbySettings member
 * pointer, then adds a start button, one button per lobby message and a capped log view fed
 * through the MessageLog listener. Edits reach the session only through ApplySettings, which runs
 * before every start or send, so the client gets what the form shows. The client's system commands
 * pass through TableWindowStates, which decides whether the window minimises, restores or is
 * mapped afresh.
 */
#include "LobbyWindow.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "MessageNames.h"
#include "table/Lobby.h"
#include "ui/qt/WindowSystem.h"

namespace kestra::lobby {

namespace {

// QPlainTextEdit drops the oldest lines once this many blocks are held.
constexpr int kLogLines = 5000;

// One row of the settings form, in the order of the launch fields: a text or a number.
struct Field {
    const char* label;
    // Exactly one of text and number is set in each row; BuildSettings builds a line edit when
    // text is set and a spin box otherwise.
    QString LobbySettings::*text;
    int LobbySettings::*number;
    // Shown with password echo in the form.
    bool secret;
};

// Follows launch fields 1 to 11 and 13; the title, field 12, is shown in the form as a label and
// cannot be edited.
constexpr Field kFields[] = {
    {"Account", &LobbySettings::account, nullptr, false},
    {"Credential", &LobbySettings::credential, nullptr, true},
    {"Server", &LobbySettings::server, nullptr, false},
    {"Port", nullptr, &LobbySettings::port, false},
    {"Location", &LobbySettings::location, nullptr, false},
    {"Proxy type (0 direct, 5 SOCKS5)", nullptr, &LobbySettings::proxyType, false},
    {"Proxy host", &LobbySettings::proxyHost, nullptr, false},
    {"Proxy port", nullptr, &LobbySettings::proxyPort, false},
    {"Proxy user", &LobbySettings::proxyUser, nullptr, false},
    {"Proxy password", &LobbySettings::proxyPassword, nullptr, true},
    {"Mode (1 automatic)", nullptr, &LobbySettings::mode, false},
    {"Caption (automatic mode)", &LobbySettings::caption, nullptr, false},
};

// Numbers go to the client as typed, so that out-of-range values can be tried.
constexpr int kAnyNumber = 99999;

// Each button is labelled with the message number and has its SentName as the tooltip.
constexpr std::uint32_t kButtonMessages[] = {table::lobbymsg::kInHand,
                                             table::lobbymsg::kLoginWritten,
                                             table::lobbymsg::kLeave, table::lobbymsg::kConnecting};

}  // namespace

// The window system's confirmsMinimise decides whether a restore must map the window again.
LobbyWindow::LobbyWindow(LobbySession& session, MessageLog& log)
    : session_(session), log_(log), states_(ui::qt::CurrentWindowSystem().confirmsMinimise) {
    setWindowTitle(session_.settings().title);
    logView_ = new QPlainTextEdit;
    logView_->setReadOnly(true);
    logView_->setMaximumBlockCount(kLogLines);
    logView_->setLineWrapMode(QPlainTextEdit::NoWrap);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(BuildSettings());
    layout->addWidget(BuildButtons());
    layout->addWidget(logView_, 1);
    resize(720, 640);

    // The listener captures this; the destructor clears it so that the log never calls into a
    // destroyed window.
    log_.SetListener([this](const QString& line) { logView_->appendPlainText(line); });
    connect(&session_, &LobbySession::messageReceived, this, &LobbyWindow::SystemCommand);
}

LobbyWindow::~LobbyWindow() {
    log_.SetListener(nullptr);
}

QWidget* LobbyWindow::BuildSettings() {
    auto* box = new QWidget;
    auto* form = new QFormLayout(box);
    // Plain text format, so a title holding markup characters is shown literally.
    auto* title = new QLabel(session_.settings().title);
    title->setTextFormat(Qt::PlainText);
    form->addRow(QStringLiteral("Lobby title"), title);
    const LobbySettings& s = session_.settings();
    for (const Field& f : kFields) {
        if (f.text) {
            auto* edit = new QLineEdit(s.*f.text);
            if (f.secret) edit->setEchoMode(QLineEdit::Password);
            form->addRow(QString::fromUtf8(f.label), edit);
            texts_.emplace_back(edit, f.text);
        } else {
            auto* spin = new QSpinBox;
            // Spin boxes default to 0..99; widening the range lets values such as port 40000 reach
            // the client unchanged.
            spin->setRange(-kAnyNumber, kAnyNumber);
            spin->setValue(s.*f.number);
            form->addRow(QString::fromUtf8(f.label), spin);
            numbers_.emplace_back(spin, f.number);
        }
    }
    return box;
}

QWidget* LobbyWindow::BuildButtons() {
    auto* box = new QWidget;
    auto* row = new QHBoxLayout(box);
    auto* start = new QPushButton(QStringLiteral("Start client"));
    connect(start, &QPushButton::clicked, this, [this] {
        ApplySettings();
        session_.StartClient();
    });
    row->addWidget(start);
    for (const std::uint32_t message : kButtonMessages) {
        auto* button = new QPushButton(QString::number(message));
        button->setToolTip(SentName(message));
        connect(button, &QPushButton::clicked, this, [this, message] {
            ApplySettings();  // the caption decides which window receives it
            session_.Send(message);
        });
        row->addWidget(button);
    }
    row->addStretch(1);
    return box;
}

// Copies every editor back into the session's settings through the member pointers that
// BuildSettings recorded.
void LobbyWindow::ApplySettings() {
    LobbySettings& s = session_.settings();
    for (const auto& [edit, field] : texts_) s.*field = edit->text();
    for (const auto& [spin, field] : numbers_) s.*field = spin->value();
}

// Only minimise and restore system commands are acted on. Apply receives the requested state with
// the current visibility and minimisation and returns the step to take. A minimise request that
// yields any step other than Minimise does nothing. For a restore, Remap hides the window first so
// that showNormal maps it afresh; raise and activateWindow then bring it to the front.
void LobbyWindow::SystemCommand(const platform::LobbyMessage& message) {
    if (message.message != platform::kSysCommand) return;
    using Step = ui::TableWindowStates::Step;
    const bool minimise = message.wParam == platform::kMinimizeCommand;
    if (!minimise && message.wParam != platform::kRestoreCommand) return;
    const Step step = states_.Apply(minimise ? ui::WindowState::Minimized : ui::WindowState::Normal,
                                    isVisible(), isMinimized());
    if (step == Step::Minimise) {
        showMinimized();
        return;
    }
    if (minimise) return;
    if (step == Step::Remap) hide();
    showNormal();
    raise();
    activateWindow();
}

}  // namespace kestra::lobby
