#pragma once

#include "platform/gui/services/web_client.h"

#include <functional>
#include <string>

// The transfers of the web client run in a module of their own (quillmark-network.so), loaded at the first
// request: the toolkit's network library and the ten or so libraries it needs are then not loaded at every
// start of the program, only when something is fetched. This is what the module and the layer share.

// A transfer under way. Destroying it ends the transfer; its finished handler is then never called.
class TWebTransfer
{
public:
    virtual ~TWebTransfer() = default;
    // Ends the transfer; the finished handler runs with what came so far (its error says it was cancelled).
    virtual void Abort() = 0;
};

// Runs once, from the message loop, when the reply is complete or the size limit is reached. It may destroy
// the transfer.
using TWebTransferFinished = std::function<void(const THttpResponse& response)>;

// The module's entry: starts a GET and returns at once. The options' timeout is the caller's to keep.
using TStartWebTransfer = TWebTransfer* (*)(const std::string& url, const THttpGetOptions& options,
                                            TWebTransferFinished finished);
inline constexpr const char* StartWebTransferName = "QmStartWebTransfer";
inline constexpr const char* WebModuleFileName = "quillmark-network.so";
