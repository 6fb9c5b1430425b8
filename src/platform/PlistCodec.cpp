/*
 * Converts QVariant values to and from XML property lists and stores them in files. writeValue()
 * and readValue() recurse through dictionaries and arrays, one element per value. encode() and
 * decode() wrap them in the plist root element, and writeFile() and readFile() add the file
 * handling. An unsupported value anywhere in the tree makes the whole encode fail, and an
 * unexpected element makes the whole decode fail.
 */
#include "platform/PlistCodec.h"

#include "platform/Paths.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace PlistCodec {

namespace {

bool writeValue(QXmlStreamWriter &w, const QVariant &v)
{
    // Returns false at the first value of an unsupported type, even deep inside a container. The
    // output written so far is then left unfinished, and the callers discard it.
    switch (v.metaType().id()) {
    case QMetaType::QVariantMap: {
        w.writeStartElement(QStringLiteral("dict"));
        const QVariantMap map = v.toMap();
        for (auto it = map.cbegin(); it != map.cend(); ++it) {
            w.writeTextElement(QStringLiteral("key"), it.key());
            if (!writeValue(w, it.value()))
                return false;
        }
        w.writeEndElement();
        return true;
    }
    case QMetaType::QVariantHash: {
        // A hash is copied into a QVariantMap so that its keys are written sorted, as map keys
        // are.
        QVariantMap map;
        const QVariantHash hash = v.toHash();
        for (auto it = hash.cbegin(); it != hash.cend(); ++it)
            map.insert(it.key(), it.value());
        return writeValue(w, map);
    }
    case QMetaType::QVariantList:
    case QMetaType::QStringList: {
        w.writeStartElement(QStringLiteral("array"));
        for (const QVariant &item : v.toList()) {
            if (!writeValue(w, item))
                return false;
        }
        w.writeEndElement();
        return true;
    }
    case QMetaType::QString:
        w.writeTextElement(QStringLiteral("string"), v.toString());
        return true;
    case QMetaType::Bool:
        // Booleans are empty elements, <true/> or <false/>, with no text.
        w.writeEmptyElement(v.toBool() ? QStringLiteral("true") : QStringLiteral("false"));
        return true;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        w.writeTextElement(QStringLiteral("integer"), v.toString());
        return true;
    case QMetaType::Double:
    case QMetaType::Float:
        // Seventeen significant digits, so the double read back is the same one.
        w.writeTextElement(QStringLiteral("real"), QString::number(v.toDouble(), 'g', 17));
        return true;
    case QMetaType::QDateTime:
        // Dates are written in UTC, ending in Z, so reading them back gives the same instant.
        w.writeTextElement(QStringLiteral("date"), v.toDateTime().toUTC().toString(Qt::ISODate));
        return true;
    case QMetaType::QByteArray:
        w.writeTextElement(QStringLiteral("data"), QString::fromLatin1(v.toByteArray().toBase64()));
        return true;
    default:
        return false;
    }
}

std::optional<QVariant> readValue(QXmlStreamReader &r)
{
    // The reader stands on a start element.
    const QStringView name = r.name();
    if (name == QLatin1String("dict")) {
        QVariantMap map;
        // A dict holds key elements, each followed by one value element. The loop ends at the
        // dict's end tag, and a later duplicate key replaces the earlier value.
        while (r.readNextStartElement()) {
            if (r.name() != QLatin1String("key"))
                return std::nullopt;
            const QString key = r.readElementText();
            // A key with no value after it before the dict closes fails the whole read.
            if (!r.readNextStartElement())
                return std::nullopt;
            auto value = readValue(r);
            if (!value)
                return std::nullopt;
            map.insert(key, *value);
        }
        return QVariant(map);
    }
    if (name == QLatin1String("array")) {
        QVariantList list;
        while (r.readNextStartElement()) {
            auto value = readValue(r);
            if (!value)
                return std::nullopt;
            list.append(*value);
        }
        return QVariant(list);
    }
    if (name == QLatin1String("string"))
        return QVariant(r.readElementText());
    if (name == QLatin1String("integer")) {
        bool ok = false;
        // Parsed as a 64-bit integer after trimming: " 42 " gives 42, while "4.2" or an
        // overflowing number fails.
        const qlonglong n = r.readElementText().trimmed().toLongLong(&ok);
        return ok ? std::optional<QVariant>(QVariant(n)) : std::nullopt;
    }
    if (name == QLatin1String("real")) {
        bool ok = false;
        const double d = r.readElementText().trimmed().toDouble(&ok);
        return ok ? std::optional<QVariant>(QVariant(d)) : std::nullopt;
    }
    if (name == QLatin1String("true") || name == QLatin1String("false")) {
        const bool b = name == QLatin1String("true");
        // Moves past the end tag, so the caller's next readNextStartElement() sees the following
        // sibling.
        r.skipCurrentElement();
        return QVariant(b);
    }
    if (name == QLatin1String("date")) {
        const QDateTime dt = QDateTime::fromString(r.readElementText().trimmed(), Qt::ISODate);
        return dt.isValid() ? std::optional<QVariant>(QVariant(dt)) : std::nullopt;
    }
    if (name == QLatin1String("data"))
        return QVariant(QByteArray::fromBase64(r.readElementText().toLatin1()));
    return std::nullopt;
}

}  // namespace

bool isPlistValue(const QVariant &value)
{
    QByteArray scratch;
    QXmlStreamWriter w(&scratch);
    // Checks by a full encode into a throwaway buffer, so its cost grows with the value's size.
    return writeValue(w, value);
}

std::optional<QByteArray> encode(const QVariant &value)
{
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.setAutoFormatting(true);
    // A negative indent means one tab per nesting level.
    w.setAutoFormattingIndent(-1);
    w.writeStartDocument();
    w.writeDTD(QStringLiteral("<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                              "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">"));
    w.writeStartElement(QStringLiteral("plist"));
    w.writeAttribute(QStringLiteral("version"), QStringLiteral("1.0"));
    if (!writeValue(w, value))
        return std::nullopt;
    w.writeEndElement();
    w.writeEndDocument();
    return out;
}

std::optional<QVariant> decode(const QByteArray &xml)
{
    QXmlStreamReader r(xml);
    // Only the first element inside plist is read; an empty <plist/> gives nullopt.
    if (!r.readNextStartElement() || r.name() != QLatin1String("plist"))
        return std::nullopt;
    if (!r.readNextStartElement())
        return std::nullopt;
    auto value = readValue(r);
    if (!value || r.hasError())
        return std::nullopt;
    return value;
}

bool writeFile(const QString &path, const QVariant &value)
{
    // The value is encoded before the file is touched, so an unsupported value leaves any existing
    // file as it was.
    const auto bytes = encode(value);
    if (!bytes)
        return false;
    Paths::makePrivateFolder(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // Set on the temporary file before any bytes go in; commit() renames it into place.
    file.setPermissions(Paths::privateFile);
    if (file.write(*bytes) != bytes->size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

std::optional<QVariant> readFile(const QString &path)
{
    QFile file(path);
    // A missing or unreadable file and unparsable content both give nullopt.
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return decode(file.readAll());
}

}  // namespace PlistCodec
