#pragma once

#include <QString>

// Reading a "tembrook://jobcode=<code>" link opened from outside.
namespace JobLink {

struct Reading
{
    QString jobCode;  // the job to open; empty when the link is refused
    QString problem;  // the notice for a refused link; empty when it reads
};

// The piece after the first "//" (up to a second one) must begin "jobcode="; the
// code lies between its first and second "=", used as it stands (not decoded).
// A link holding a control character (a newline, NUL, ...) is malformed.
Reading read(const QString &url);

}  // namespace JobLink
