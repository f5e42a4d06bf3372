#pragma once
// The platform's clipboard as a scanner that types into it feeds it. The window layer gives the
// real clipboard; tests give a fake.
#include <QString>

class FClipService {
public:
    virtual ~FClipService() = default;
    // The clipboard's text; empty when it holds none (an image, nothing).
    virtual QString text() const = 0;
    virtual void clear() = 0;
};
