import { router } from 'expo-router';
import { useState } from 'react';

import { AuthLayout } from '@/components/AuthLayout';
import TextField from '@/components/TextField';
import { useLoad } from '@/hooks/useLoad';
import { type Push, confirmCode, loadShownNumber } from '@/services/authActions';

const push: Push = (route) => router.push(route);

export default function CodeScreen() {
  const [codeText, setCodeText] = useState('');
  const [shownNumber, setShownNumber] = useState('');

  useLoad(undefined, loadShownNumber, {
    show: (outcome) => setShownNumber(outcome.number),
    signUp: () => push('/(auth)/signup'),
    stay: () => {},
  });

  return (
    <AuthLayout
      title=""
      subtitle={`Shyiramo umubare w’ibanga woherejwe kuri numero ${shownNumber}`}
      image={require('@/assets/images/background2.png')}
      primaryBtnTitle="Emeza"
      secondaryBtnTitle="Kwiyandikisha"
      onNextPress={() => confirmCode(shownNumber, codeText, push)}
      onSkipPress={() => router.push('/(auth)/signup')}
    >
      <TextField
        label="OTP"
        placeholder="Shyiramo umubare w'ibanga"
        value={codeText}
        onChangeText={setCodeText}
        keyboardType="numeric"
      />
    </AuthLayout>
  );
}
