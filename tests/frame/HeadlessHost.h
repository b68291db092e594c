// A document host without a window: the document and its caption only, for
// the tests that run the document's life cycle and the transfers with no
// document window.
#pragma once

#include <memory>
#include <string>

#include "document/Document.h"
#include "document/DocumentLifeCycle.h"

class THost : public TDocumentHost {
public:
    TChannelDocument& Document() override { return *doc_; }
    void SetCaption(const std::string& caption) override { Caption = caption; }
    void InitDocument() override { InitDocumentRecords(*doc_); }
    void BuildTree() override {}
    std::string Caption;

private:
    std::unique_ptr<TChannelDocument> doc_ = std::make_unique<TChannelDocument>();
};
