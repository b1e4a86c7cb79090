import { router } from 'expo-router';

import SuccessLayout from '@/components/SuccessLayout';

export default function WelcomeScreen() {
  return (
    <SuccessLayout
      title="Kwiyandikisha byagenze neza"
      subtitle="Urakoze! Ubu ushobora gukomeza gukoresha inkoranabuhanga yacu"
      buttonText="Komeza →"
      onButtonPress={() => router.push('/(tabs)')}
    />
  );
}
