// Isolated-world side of the host bridge, injected in the top frame of the
// shell's own pages only. It passes each request of the page, with the key
// of this run, to the host and hands the host's reply back to the page. The
// host fills in the key and the names of its handler and of the events.
(function (key, names) {
  'use strict';
  var handlers = window.webkit && window.webkit.messageHandlers;
  var host = handlers && handlers[names.handler];
  if (!host) return;

  function replyTo(text) {
    document.dispatchEvent(new CustomEvent(names.reply, { detail: String(text) }));
  }

  document.addEventListener(names.request, function (event) {
    var message = typeof event.detail === 'string' ? event.detail : '';
    host.postMessage({ key: key, message: message }).then(replyTo, function (error) {
      var id = null;
      try {
        id = JSON.parse(message).id;
      } catch (_) {}
      replyTo(JSON.stringify({ id: id, ok: false, error: String(error && error.message) }));
    });
  });
})(__LUMASO_BRIDGE_KEY__, __LUMASO_BRIDGE_NAMES__);
