import { router } from 'expo-router';

import SuccessLayout from '@/components/SuccessLayout';

/** The introduction's closing page, leading to sign-up. */
export default function OnboardingWelcome() {
  return (
    <SuccessLayout
      title="Urugero rw'ibibazo rwarangiye neza."
      subtitle="Urakoze. Ubu ushobora gukoresha inkoranabuhanga yacu."
      buttonText="Komeza →"
      onButtonPress={() => router.push('/(auth)/signup')}
    />
  );
}
