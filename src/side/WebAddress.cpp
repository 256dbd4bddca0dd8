/*
 * Accepts only strictly valid addresses with a host whose scheme, lowercased, is http or https.
 */
#include "side/WebAddress.h"

#include <QUrl>

namespace kestra::side {

bool IsWebAddress(const QString& address) {
    const QUrl url(address, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() && (scheme == "http" || scheme == "https");
}

}  // namespace kestra::side
