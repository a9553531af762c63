/*
 * Receives a popup's text by message; without a label the text is dropped.
 */
#include "game/data/feedback/Label_Message.h"

void Label_Message::SetLabelMessage(std::string GetStringData) {
    if (Label_This) Label_This->text = std::move(GetStringData);
}

void Label_Message::Describe(engine::TypeBuilder<Label_Message>& t) {
    t.Field("Label_This", &Label_Message::Label_This);
    // This name must match kSetLabelMessage, which the sender uses.
    t.Message("SetLabelMessage", &Label_Message::SetLabelMessage);
}
