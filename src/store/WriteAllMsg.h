#pragma once

#include <QJsonArray>
#include <QString>

// The last received list of each message kind, kept per student in the Documents
// folder "<user id>AllMsgFolder" (the logged-in student's id at the time of the
// call; "AllMsgFolder" alone when nobody is logged in). One file per kind:
//
//   0 "focusmsg.plist"       follow messages
//   1 "applymsg.plist"       application messages
//   2 "wagemsg.plist"        wage messages
//   3 "withdeawalmsg.plist"  withdrawal messages
//   4 "systemmsg.plist"      system messages
//
// Each file holds the list as pretty-printed JSON, whatever its extension says.
// The folder is only used when the user id is a plain token (letters, digits, "-"
// and "_"): with any other id nothing is written and nothing is read.
//
// Main thread only.
class WriteAllMsg final
{
public:
    // Writes the list of a kind, creating the student's folder when missing and
    // replacing the old file atomically. False when nothing was written: a kind
    // outside 0 to 4, an unusable user id or a failed write.
    static bool WriteMsg(const QJsonArray &msgArray, int msgType);
    // The list of a kind; empty when the kind is outside 0 to 4, the user id is
    // unusable, or the file is missing or does not hold a JSON list.
    static QJsonArray returnMsgArray(int msgType);

    // A file's list: empty unless the contents are a JSON list.
    static QJsonArray msgArrayFromContents(const QByteArray &contents);

    // The file name of a kind, or the empty text for a kind outside 0 to 4.
    static QString fileName(int msgType);
    // The logged-in student's folder, or the empty text when the user id is unusable.
    static QString folderPath();
};
