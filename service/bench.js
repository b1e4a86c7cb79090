'use strict';
// Load on the service from a second process on loopback: 50 learners repeat the
// category screen's pattern (one category request, then one response lookup per
// question, all at once) for 20 s. Prints requests/s, p99 latency and errors.
const http = require('node:http');
const path = require('node:path');
const { spawn } = require('node:child_process');

const CLIENTS = Number(process.env.BENCH_CLIENTS || 50);
const SECONDS = Number(process.env.BENCH_SECONDS || 20);
const CODE = '424242';
const CATEGORY_SELECT = '?select=id%2Ctitle%2Cquiz_groups.questions%2Cquiz_groups.name';

function startService() {
  const child = spawn(process.execPath, [path.join(__dirname, 'src', 'main.js')], {
    env: { ...process.env, LUMASO_SERVICE_PORT: '0', LUMASO_SERVICE_DB: ':memory:', LUMASO_DEV_OTP: CODE },
    stdio: ['ignore', 'pipe', 'inherit'],
  });
  return new Promise((resolve, reject) => {
    let out = '';
    child.on('exit', (code) => reject(new Error(`service exited with ${code}`)));
    child.stdout.on('data', (chunk) => {
      out += chunk;
      const match = out.match(/listening on http:\/\/127\.0\.0\.1:(\d+)/);
      if (match) {
        child.stdout.resume();
        resolve({ child, port: Number(match[1]) });
      }
    });
  });
}

// One learner: a browser-like connection pool of six sockets and a token.
function client(port) {
  const agent = new http.Agent({ keepAlive: true, maxSockets: 6 });
  let token = null;
  const request = (method, urlPath, body) =>
    new Promise((resolve, reject) => {
      const headers = { Origin: 'lumaso://localhost' };
      if (token) headers.Authorization = `Bearer ${token}`;
      const text = body === undefined ? null : JSON.stringify(body);
      if (text) headers['Content-Type'] = 'application/json';
      const req = http.request({ host: '127.0.0.1', port, method, path: urlPath, agent, headers }, (res) => {
        const chunks = [];
        res.on('data', (chunk) => chunks.push(chunk));
        res.on('end', () => {
          const answer = Buffer.concat(chunks).toString('utf8');
          if (res.statusCode !== 200) {
            reject(new Error(`${method} ${urlPath}: ${res.statusCode} ${answer}`));
            return;
          }
          try {
            resolve(JSON.parse(answer));
          } catch {
            reject(new Error(`${method} ${urlPath}: the answer is not JSON`));
          }
        });
      });
      req.on('error', reject);
      req.end(text);
    });
  return { request, setToken: (value) => (token = value), agent };
}

async function signUp(learner, mobile) {
  await learner.request('POST', '/api/auth/mobile/activate/send', { mobile });
  const answer = await learner.request('POST', '/api/auth/mobile/register', { mobile, full_name: 'Bench', otp: CODE });
  learner.setToken(answer.data.token);
  return (await learner.request('GET', '/api/auth/me')).data.id;
}

async function main() {
  const { child, port } = await startService();
  const learners = [];
  for (let i = 0; i < CLIENTS; i++) {
    const learner = client(port);
    const userId = await signUp(learner, `25078${String(i).padStart(7, '0')}`);
    learners.push({ ...learner, userId });
  }
  const categories = (await learners[0].request('GET', '/api/content/quiz/?sort=order')).data.items.map((q) => q.id);
  // Each learner has answered the first section of the first category.
  for (const learner of learners) {
    const quiz = (await learner.request('GET', `/api/content/quiz/${categories[0]}${CATEGORY_SELECT}`)).data;
    for (const question of quiz.quiz_groups[0].questions) {
      const section = await learner.request('GET', `/api/content/quiz_group/${quiz.quiz_groups[0].id}?select=questions.options`);
      const options = section.data.questions.find((q) => q.id === question.id).options;
      await learner.request('POST', '/api/content/response/', {
        user_id: String(learner.userId), question_id: question.id,
        selected_option_id: String(options[0].id), submitted_at: '2025-03-01 14:05:09',
      });
    }
  }

  const latencies = [];
  let errors = 0;
  let firstError = null;
  const timed = async (learner, urlPath) => {
    const start = process.hrtime.bigint();
    try {
      await learner.request('GET', urlPath);
    } catch (error) {
      errors += 1;
      firstError ??= error;
    }
    latencies.push(Number(process.hrtime.bigint() - start) / 1e6);
  };
  const end = Date.now() + SECONDS * 1000;
  const started = Date.now();
  await Promise.all(
    learners.map(async (learner, i) => {
      for (let round = i; Date.now() < end; round++) {
        const categoryId = categories[round % categories.length];
        let quiz;
        const start = process.hrtime.bigint();
        try {
          quiz = (await learner.request('GET', `/api/content/quiz/${categoryId}${CATEGORY_SELECT}`)).data;
        } catch (error) {
          errors += 1;
          firstError ??= error;
          continue;
        } finally {
          latencies.push(Number(process.hrtime.bigint() - start) / 1e6);
        }
        const questions = quiz.quiz_groups.flatMap((group) => group.questions);
        await Promise.all(
          questions.map((question) =>
            timed(learner, `/api/content/response?select=question,selected_option&filter={"question_id":${question.id},"user_id":${learner.userId}}`),
          ),
        );
      }
    }),
  );
  const elapsed = (Date.now() - started) / 1000;
  latencies.sort((a, b) => a - b);
  const p99 = latencies[Math.min(latencies.length - 1, Math.floor(latencies.length * 0.99))];
  console.log(`service bench: ${CLIENTS} clients, category pattern, ${elapsed.toFixed(1)} s`);
  console.log(`requests: ${latencies.length}`);
  console.log(`requests/s: ${(latencies.length / elapsed).toFixed(0)}`);
  console.log(`p99 latency: ${p99.toFixed(1)} ms`);
  console.log(`errors: ${errors}`);
  if (firstError) console.log(`first error: ${firstError.message}`);
  learners.forEach((learner) => learner.agent.destroy());
  child.removeAllListeners('exit');
  child.kill('SIGTERM');
}

main().catch((error) => {
  console.error(`service bench failed: ${error.message}`);
  process.exit(1);
});
