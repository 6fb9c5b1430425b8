// Helpers shared by the resume and verification tests: the process and the
// signed-in student they start from, and what the service received.
#pragma once

#include "support/TestSupport.h"

#include "platform/ImagePicker.h"
#include "util/UIKongJian.h"

#include <memory>

// Pictures come from the test, not from a picker the student works.
inline void initProfileProcess()
{
    initTestProcess();
    ImagePicker::setScripted(true);
}

// A fresh harness with student 10001 signed in, against the demo world when asked.
inline bool startSignedIn(std::unique_ptr<AppHarness> &h, bool demo = false)
{
    h = std::make_unique<AppHarness>();
    if (demo && !h->useDemoService())
        return false;
    UIKongJian::saveDataForUesrdefaults("10001", "NSUSERID");
    return true;
}

// The operations the service received, in order, an upload with its picture type;
// the operation `skipped` (if any) is left out.
inline QStringList sentOperations(AppHarness &h, const QString &skipped = {})
{
    QStringList ops;
    for (const RecordedRequest &r : h.service().requests()) {
        if (skipped.isEmpty() || r.operation != skipped)
            ops << r.operation + (r.operation == "uploadImages" ? ":" + r.field("type") : QString());
    }
    return ops;
}
