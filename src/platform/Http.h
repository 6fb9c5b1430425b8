#pragma once

class QNetworkAccessManager;

// The process's one HTTP client. Certificate errors are never ignored.
namespace Http {
QNetworkAccessManager &manager();
}
