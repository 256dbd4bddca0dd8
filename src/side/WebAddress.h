#pragma once
// Only web addresses may reach the page panel or the system browser.

#include <QString>

namespace kestra::side {

// An http or https address with a host.
bool IsWebAddress(const QString& address);

}  // namespace kestra::side
