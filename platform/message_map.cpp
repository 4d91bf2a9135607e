/*
 * Calls the first row that fits the message, so earlier rows win; a command must also match code
 * and id range, ends included.
 */
#include "platform/message_map.h"

bool RouteMessage(const MessageMap& map, CDialog& dialog, MSG& message) {
  for (const MessageMapEntry& entry : map) {
    if (entry.message != message.message) {
      continue;
    }
    if (message.message == Msg::Command &&
        (entry.code != message.code || message.id < entry.firstId || message.id > entry.lastId)) {
      continue;
    }
    entry.handler(dialog, message);
    return true;
  }
  return false;
}
