// The stand-in service's form and multipart parsers. The first line of the input
// is the content type, the rest the body.
#include "StandInService.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    const qsizetype newline = input.indexOf('\n');
    const QByteArray contentType = newline < 0 ? input : input.left(newline);
    const QByteArray body = newline < 0 ? QByteArray() : input.mid(newline + 1);
    (void)StandInService::parseForm(body);
    QMap<QString, QString> fields;
    QList<UploadedPart> files;
    (void)StandInService::parseMultipart(contentType, body, fields, files);
    return 0;
}
