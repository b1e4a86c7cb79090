// What the screens show, as the learner reads it: the texts that identify
// each screen the start route can end on.
export const introduction = {
  // The application's description on the introduction's first page.
  text: 'Iyi nkoranabuhanga ya terefoni ifasha abantu kumenya amakosa akunze gukorwa mu Kinyarwanda',
  next: 'Gukomeza →',
};

export const home = {
  greeting: 'Murakaza neza',
  searchPlaceholder: 'Shakisha ikintu',
};

export const signIn = {
  primary: 'Kwinjira',
};

// The account group's closing page, which "/welcome" mounts at a page load.
export const accountWelcome = {
  title: 'Kwiyandikisha byagenze neza',
};

export const notFound = {
  header: 'Oops!',
  title: "This screen doesn't exist.",
  link: 'Go to home screen!',
};

export const scores = {
  // The chip that is always selected.
  all: 'Byose',
};

export const profile = {
  nameField: 'Amazina',
  confirm: 'Emeza',
  share: 'Sangiza Inshuti →',
  logOut: 'Gusohoka ⏻',
};

// A category's sections ("/(quiz)/icyiciro" and the score group's twins).
export const categorySections = {
  heading: 'Ibibazo',
  remaining: 'Ibisigaye',
  done: 'Ibyakozwe',
  share: 'Amanota',
  allDone: 'Warangije iki gice. Gukomeza ku bindi jya ahabanza.',
};

// The question player ("/(quiz)") and the section result ("/(quiz)/success").
export const player = {
  confirm: 'Emeza',
  next: 'Komeza →',
  finish: 'Rangiza ibibazo',
};

export const sectionResult = {
  next: 'Komeza →',
  retry: 'Subiramo',
  // "Urangije " + the section's name in lower case + this
  sentenceEnd: ', komeza ku kindi gice gikurikiraho',
};
