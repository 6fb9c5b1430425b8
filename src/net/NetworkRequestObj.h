#pragma once

#include "net/DataModel.h"

#include <QImage>
#include <QMap>
#include <QString>

#include <functional>

// The parameters of a request: text keys to text values.
using Params = QMap<QString, QString>;
using FinishBlock = std::function<void(const DataModel &model)>;
using FailBlock = std::function<void(const QString &text)>;

// The service's request client. Each call POSTs its parameters to
// <service>/student/<module>.h8?reqCode=<operation> and answers on the main thread:
// the busy display is hidden first; then a handled reply (bflag 1, success true)
// goes to finish, any other reply to fail with its msg. A failed exchange (no
// connection, no answer within 60 s, a status outside 200-299) calls the
// server-unreachable callback with the empty text and shows the error as a toast.
class NetworkRequestObj final
{
public:
    static void USERJOBRequestWithURL(const QString &reqCode, const Params &parameterDic, FinishBlock finishBlock,
                                      FailBlock requestFail, FailBlock cantFindServer);
    static void JOBRequestWithURL(const QString &reqCode, const Params &parameterDic, FinishBlock finishBlock,
                                  FailBlock requestFail, FailBlock cantFindServer);
    static void STUDENTUSERequestWithURL(const QString &reqCode, const Params &parameterDic, FinishBlock finishBlock,
                                         FailBlock requestFail, FailBlock cantFindServer);
    static void ACCOUNTRequestWithURL(const QString &reqCode, const Params &parameterDic, FinishBlock finishBlock,
                                      FailBlock requestFail, FailBlock cantFindServer);
    // Multipart to "studentUser": the parameters as text parts, the picture as PNG
    // in the part "file1" ("123.png", image/png).
    static void requestAndupFileWithUrl(const QString &reqCode, const Params &parameterDic, const QImage &Img,
                                        FinishBlock finishBlock, FailBlock requestFail, FailBlock cantFindServer);
    // The whole path after "/student/" ("userJob.h8?reqCode=getRegisterJobNum"). On a
    // failed exchange neither callback runs.
    static void URLRequeset(const QString &path, const Params &dic, FinishBlock finishBlock, FailBlock requestFail);

    // The form body: key=value pairs, percent-encoded in UTF-8, joined by "&".
    static QByteArray formBody(const Params &params);
    // "请求失败：<status text>（<code>）", the status text in Chinese.
    static QString statusFailureText(int status);
    // The notice of an exchange that got no answer in time.
    static QString timeoutText();

    static constexpr qint64 timeoutMs = 60000;
};
