// The stand-in service's content as a learner's token reads it, and answers
// recorded through its HTTP calls, as the question screen records them.
const auth = (token) => ({ Authorization: `Bearer ${token}` });

async function call(service, token, method, path, body) {
  const res = await fetch(`${service.url}${path}`, {
    method,
    headers: body === undefined ? auth(token) : { ...auth(token), 'Content-Type': 'application/json' },
    body: body === undefined ? undefined : JSON.stringify(body),
  });
  const text = await res.text();
  if (res.status !== 200) throw new Error(`${method} ${path} answered ${res.status}: ${text}`);
  return text === '' ? undefined : JSON.parse(text);
}

// The catalogue in the service's order: each category with its sections, and each
// section with its questions and their options, in the service's order.
export async function catalogue(service, token) {
  const list = await call(service, token, 'GET', '/api/content/quiz/?sort=order');
  return Promise.all(
    list.data.items.map(async (category) => {
      const one = await call(
        service,
        token,
        'GET',
        `/api/content/quiz/${category.id}?select=id,title,quiz_groups.name,quiz_groups.questions,quiz_groups.questions.options`,
      );
      return { ...category, quiz_groups: one.data.quiz_groups };
    }),
  );
}

export const correctOption = (question) => question.options.find((o) => o.is_correct);
export const wrongOption = (question) => question.options.find((o) => !o.is_correct);

// Records `learner`'s choice of `option` for `question`.
export function answer(service, learner, question, option) {
  return call(service, learner.token, 'POST', '/api/content/response/', {
    user_id: String(learner.id),
    question_id: question.id,
    selected_option_id: String(option.id),
    submitted_at: new Date().toISOString().replace('T', ' ').slice(0, 19),
  });
}

// The learner's recorded responses to the listed questions, each with its option.
export async function responses(service, learner, questionIds) {
  const filter = JSON.stringify({ question_id: { $in: questionIds }, user_id: learner.id });
  const found = await call(service, learner.token, 'GET', `/api/content/response?filter=${filter}&select=selected_option`);
  return found.data.items;
}
