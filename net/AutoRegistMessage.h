// The registrar that fills the message registry at program start: one static instance
// sizes the registry for ids 0 ... 150 and registers the factory of every receivable message.
#pragma once

class AutoRegistMessage {
public:
    static constexpr int kBaseId = 0;
    static constexpr int kIdCount = 151;

    AutoRegistMessage();
};
