// Shared by both projects (after the test framework is installed).
jest.setTimeout(30000);
