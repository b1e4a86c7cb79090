'use strict';

// A refusal that the server turns into an answer with this status and message.
class HttpError extends Error {
  constructor(status, message) {
    super(message);
    this.status = status;
  }
}

// `text` as a JSON object; anything else is refused with 400, naming `what` (e.g. "request body").
function parseJsonObject(text, what) {
  let value;
  try {
    value = JSON.parse(text);
  } catch {
    throw new HttpError(400, `The ${what} is not valid JSON.`);
  }
  if (value === null || typeof value !== 'object' || Array.isArray(value)) {
    throw new HttpError(400, `The ${what} must be a JSON object.`);
  }
  return value;
}

module.exports = { HttpError, parseJsonObject };
