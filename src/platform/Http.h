#pragma once

class QNetworkAccessManager;

// The process's HTTP clients. Certificate errors are never ignored.
namespace Http {
// Service calls and pages; redirects are followed within their origin only.
QNetworkAccessManager &manager();
// Pictures: a client of their own, with its own connections, so that a list
// loading hundreds of pictures never delays the next service reply.
QNetworkAccessManager &pictureManager();
}  // namespace Http
