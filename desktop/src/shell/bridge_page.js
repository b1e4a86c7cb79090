// Page side of the host bridge. window.__LUMASO_INTERNALS__.invoke(command,
// payload) returns a promise of the host's answer: it resolves with the
// command's value or rejects with the refusal text. Requests and replies
// travel as DOM events to the forwarding script of the isolated world,
// which alone can reach the host. The host fills in the event names.
(function (names) {
  'use strict';
  if (window.__LUMASO_INTERNALS__) return;
  var pending = new Map();
  var nextId = 1;

  document.addEventListener(names.reply, function (event) {
    var reply;
    try {
      reply = JSON.parse(String(event.detail));
    } catch (_) {
      return;
    }
    if (!reply || typeof reply.id !== 'number' || !pending.has(reply.id)) return;
    var entry = pending.get(reply.id);
    pending.delete(reply.id);
    if (reply.ok === true) entry.resolve(reply.value);
    else entry.reject(typeof reply.error === 'string' ? reply.error : 'Malformed bridge reply');
  });

  function invoke(command, payload) {
    return new Promise(function (resolve, reject) {
      var id = nextId++;
      var message;
      try {
        message = JSON.stringify({ id: id, command: command, payload: payload === undefined ? null : payload });
      } catch (error) {
        reject('Payload is not JSON: ' + (error && error.message));
        return;
      }
      pending.set(id, { resolve: resolve, reject: reject });
      document.dispatchEvent(new CustomEvent(names.request, { detail: message }));
    });
  }

  Object.defineProperty(window, '__LUMASO_INTERNALS__', {
    value: Object.freeze({ invoke: invoke }),
    enumerable: false,
    configurable: false,
    writable: false,
  });
})(__LUMASO_BRIDGE_NAMES__);
