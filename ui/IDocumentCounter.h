// IDocumentCounter: the top bar's signed-document counter as the president's desk sees it. The
// counter registers itself (Registered<IDocumentCounter>) while it exists.
#pragma once

class IDocumentCounter {
public:
    virtual ~IDocumentCounter() = default;
    // Adds `fileCount` signed documents to the counter, which stops at its target.
    virtual void OnFileSigned(int fileCount) = 0;
};
