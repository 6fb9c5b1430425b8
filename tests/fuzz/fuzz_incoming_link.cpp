// Links handed over by a later start, as the first instance reads them.
#include "app/JobLink.h"
#include "platform/IncomingUrls.h"

#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray message(reinterpret_cast<const char *>(data), qsizetype(size));
    const std::optional<QString> url = IncomingUrls::urlFromMessage(message);
    const QString link = url ? *url : QString::fromUtf8(message);
    (void)IncomingUrls::urlFromArguments({QStringLiteral("plok"), link});
    const JobLink::Reading reading = JobLink::read(link);
    // Either a code to open or a notice, never both; a code holds no control character.
    if (reading.jobCode.isEmpty() == reading.problem.isEmpty())
        std::abort();
    for (const QChar c : reading.jobCode) {
        if (c.category() == QChar::Other_Control)
            std::abort();
    }
    return 0;
}
